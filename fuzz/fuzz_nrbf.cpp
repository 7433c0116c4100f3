// Any input must either be refused with a DecodeError or decode to a graph that the writer encodes
// into a stream that decodes again and encodes to the same bytes.
#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/SavedListCodec.h"
#include "engine/nrbf/Writer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view input(reinterpret_cast<const char*>(data), size);
    Engine::Nrbf::ObjectGraph graph;
    try {
        graph = Engine::Nrbf::Reader::Read(input);
    } catch (const Engine::Nrbf::DecodeError&) {
        return 0;
    }
    auto once = Engine::Nrbf::Writer::Write(graph);
    auto twice = Engine::Nrbf::Writer::Write(Engine::Nrbf::Reader::Read(once));
    if (once != twice) __builtin_trap();

    try {
        auto list = Engine::Nrbf::SavedListCodec::Decode(input);
        if (Engine::Nrbf::SavedListCodec::Decode(Engine::Nrbf::SavedListCodec::Encode(list)) != list)
            __builtin_trap();
    } catch (const Engine::Nrbf::DecodeError&) {
    }
    return 0;
}
