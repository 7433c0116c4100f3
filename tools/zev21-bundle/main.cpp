// zev21-bundle: makes content bundles.
//   zev21-bundle build DIR OUT      packs DIR/manifest.json and every file it names into OUT, then loads OUT
//                                   back and fails when any of its content would show as a placeholder
//   zev21-bundle sample DIR         writes the sample content of the catalogue's first pages into DIR
#include "backend/catalogue/SampleBundle.h"
#include "engine/bundles/BundleLoader.h"
#include "engine/bundles/BundleManifest.h"
#include "engine/bundles/BundlePath.h"
#include "engine/bundles/BundleWriter.h"

#include <CLI/CLI.hpp>
#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

namespace {

// An empty file gives an empty string, while nullopt means that it could not be opened; callers
// rely on the difference to report a missing file.
std::optional<std::string> ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    // On an rvalue stream, str() can hand over the buffer instead of copying it, which counts for
    // large files.
    return std::move(bytes).str();
}

// Makes the parent folders first, because opening an ofstream does not create them. An existing
// file is replaced.
bool WriteFile(const std::filesystem::path& path, const std::string& bytes) {
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // The bytes may still sit in the stream's buffer after write, so it is flushed before its
    // state is tested. A failed open shows here too, since the stream stays in its failed state.
    return static_cast<bool>(out.flush());
}

// Packs in memory, loads the packed bytes back as a check, and touches the output file only once
// that check has passed. A build that fails before the write therefore leaves an earlier bundle at
// `out` as it was.
int Build(const std::filesystem::path& dir, const std::filesystem::path& out) {
    using namespace Engine::Bundles;
    const auto manifestText = ReadFile(dir / BundleManifest::FileName);
    if (!manifestText) {
        std::cerr << fmt::format("{} has no {}\n", dir.string(), BundleManifest::FileName);
        return 1;
    }
    auto manifest = BundleManifest::Parse(*manifestText);
    if (!manifest) {
        std::cerr << manifest.ErrorText() << "\n";
        return 1;
    }
    BundleWriter writer;
    // The manifest goes in as the text read from disk, not rewritten from its parsed form, so the
    // bundle carries it byte for byte.
    writer.Add(std::string(BundleManifest::FileName), *manifestText);
    for (const std::string& file : manifest->Files()) {
        auto bytes = ReadFile(dir / file);
        if (!bytes) {
            std::cerr << fmt::format("the manifest names {}, which is not in {}\n", file, dir.string());
            return 1;
        }
        writer.Add(file, std::move(*bytes));
    }
    auto bundle = writer.Finish();
    if (!bundle) {
        std::cerr << bundle.ErrorText() << "\n";
        return 1;
    }
    // The check runs on the bytes in memory, the same ones written below.
    auto loaded = BundleLoader::Load(*bundle);
    if (!loaded) {
        std::cerr << "the bundle made cannot be loaded: " << loaded.ErrorText() << "\n";
        return 1;
    }
    // A bundle can load and still carry errors about its content. They are all printed before
    // failing, so one run shows everything there is to mend.
    for (const std::string& error : (*loaded)->GetErrors()) std::cerr << error << "\n";
    if (!(*loaded)->GetErrors().empty()) return 1;
    if (!WriteFile(out, *bundle)) {
        std::cerr << fmt::format("cannot write {}\n", out.string());
        return 1;
    }
    std::cout << fmt::format("{}: bundle {}, {} template(s), {} bytes\n", out.string(), (*loaded)->GetName(),
                             (*loaded)->GetAllTemplates().size(), bundle->size());
    return 0;
}

// Writes the generated files below `dir`, each at its own relative path. It stops at the first
// file that fails and leaves those already written.
int Sample(const std::filesystem::path& dir, const std::string& name, const std::string& ean) {
    auto files = Backend::SampleBundle::Files(name, ean);
    if (!files) {
        std::cerr << files.ErrorText() << "\n";
        return 1;
    }
    for (const auto& [path, bytes] : *files)
        if (!WriteFile(dir / path, bytes)) {
            std::cerr << fmt::format("cannot write {}\n", (dir / path).string());
            return 1;
        }
    std::cout << fmt::format("{}: {} files of bundle {}\n", dir.string(), files->size(), name);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    CLI::App app{"Makes content bundles"};
    // Exactly one subcommand must be given. That is why both can fill the same `dir`, and why the
    // last line can take "not build" to mean sample.
    app.require_subcommand(1);
    // The name and the EAN keep these values unless their options are given; build uses neither.
    std::string dir, out, name = "ZEV21_catalogue", ean = "3401234567890";
    auto* build = app.add_subcommand("build", "Pack a folder holding a manifest.json into a bundle");
    build->add_option("DIR", dir, "Folder with manifest.json")->required();
    build->add_option("OUT", out, "Bundle file to write")->required();
    auto* sample = app.add_subcommand("sample", "Write the sample content's files into a folder");
    sample->add_option("DIR", dir, "Folder to write")->required();
    sample->add_option("--name", name, "The bundle's name (as its storage file)");
    sample->add_option("--ean", ean, "The EAN of the wine a tap on the bottle opens");
    CLI11_PARSE(app, argc, argv);
    return build->parsed() ? Build(dir, out) : Sample(dir, name, ean);
}
