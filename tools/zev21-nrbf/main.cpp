// zev21-nrbf: shows a saved list file as JSON, or writes one from such JSON.
#include "engine/io/AtomicFile.h"
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/SavedListCodec.h"
#include "tools/zev21-nrbf/SavedListJson.h"

#include <CLI/CLI.hpp>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// Reads the whole file in binary mode, since newline translation on some platforms would alter the
// record's bytes.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path);
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Reads and writes the saved list files"};
    // Exactly one subcommand must be given, which is why the else branch below can take "not
    // decode" to mean encode.
    app.require_subcommand(1);
    std::string input, output;
    auto* decode = app.add_subcommand("decode", "print FILE as JSON");
    decode->add_option("FILE", input)->required();
    auto* encode = app.add_subcommand("encode", "write the record described by JSON_FILE to OUT_FILE");
    encode->add_option("JSON_FILE", input)->required();
    encode->add_option("OUT_FILE", output)->required();
    // Returns from main by itself for --help or bad arguments, before a file is opened.
    CLI11_PARSE(app, argc, argv);

    try {
        if (decode->parsed()) {
            std::cout << SavedListJson::Render(Engine::Nrbf::SavedListCodec::Decode(ReadFile(input))) << "\n";
        } else {
            auto list = SavedListJson::Parse(ReadFile(input));
            // The list is parsed and encoded in full before Write is called, so bad JSON leaves
            // OUT_FILE untouched. A failed write comes back as a result, not an exception.
            if (auto written = Engine::AtomicFile::Write(output, Engine::Nrbf::SavedListCodec::Encode(list));
                !written) {
                std::cerr << "zev21-nrbf: " << written.ErrorText() << "\n";
                return 1;
            }
            std::cout << "zev21-nrbf: wrote " << output << "\n";
        }
    } catch (const std::exception& error) {
        // Exceptions are reported against the input file, whose content is what reading, decoding
        // and parsing work on.
        std::cerr << "zev21-nrbf: " << input << ": " << error.what() << "\n";
        return 1;
    }
    return 0;
}
