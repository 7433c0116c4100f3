/*
 * Loading goes from bytes to an object graph to a list: the file is read whole, decoded, and its
 * root class compared with the layout of the wanted kind before the elements are taken out. Decode
 * errors are turned into a failed Result here. Saving runs the other way, with the list encoded in
 * memory and then handed over in a single atomic write.
 */
#include "engine/nrbf/SavedListFile.h"

#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/SavedListCodec.h"

#include <cstdio>
#include <exception>
#include <memory>

namespace Engine::Nrbf {

namespace {

// unique_ptr calls its deleter just for a non-null pointer, so a failed fopen does not reach
// fclose.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file of an existing path, or a failure.
Result<std::string> ReadAll(const std::filesystem::path& path) {
    std::error_code error;
    auto size = std::filesystem::file_size(path, error);
    if (error) return Fail("cannot read {}: {}", path.string(), error.message());
    // Checked before the buffer below is allocated, so the limit bounds that allocation too;
    // exactly 16,777,216 bytes still pass.
    if (size > SavedListFile::MaxBytes) return Fail("{} is too large ({} bytes)", path.string(), size);
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) return Fail("cannot open {}", path.string());
    std::string bytes(static_cast<std::size_t>(size), '\0');
    auto read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    // A file that shrank since its size was taken gives a short read, and one that grew still has
    // a byte where EOF is expected.
    if (read != bytes.size() || std::fgetc(file.get()) != EOF)
        return Fail("{} changed while it was read", path.string());
    return bytes;
}

} // namespace

Result<std::optional<SavedList>> SavedListFile::Load(const std::filesystem::path& path, SavedListKind kind) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::status(path, error))) return std::nullopt;
    auto bytes = ReadAll(path);
    if (!bytes) return std::move(bytes).TakeError();
    auto& layout = SavedListLayout::Of(kind);
    try {
        auto graph = Reader::Read(*bytes);
        auto& rootClass = SavedListCodec::RootClass(graph);
        if (rootClass != layout.className)
            return Fail("{} holds a {}, not a {}", path.string(), rootClass, layout.className);
        return SavedListCodec::FromGraph(graph, layout);
    } catch (const DecodeError& decode) {
        return Fail("{}: {}", path.string(), decode.what());
    }
}

Result<void> SavedListFile::Save(const std::filesystem::path& path, SavedList list, AtomicFile::Sync sync) {
    std::string bytes;
    try {
        bytes = SavedListCodec::Encode(std::move(list));
    } catch (const std::exception& encoding) {
        return Fail(encoding.what());
    }
    return AtomicFile::Write(path, bytes, sync);
}

} // namespace Engine::Nrbf
