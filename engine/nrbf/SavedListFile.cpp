#include "engine/nrbf/SavedListFile.h"

#include "engine/nrbf/DecodeError.h"
#include "engine/nrbf/Reader.h"
#include "engine/nrbf/SavedListCodec.h"

#include <cstdio>
#include <memory>

namespace Engine::Nrbf {

namespace {

LoadResult Failed(LoadFailure failure, std::string reason) { return {std::nullopt, failure, std::move(reason)}; }

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The whole file, or a failure.
LoadResult ReadAll(const std::filesystem::path& path, std::string& bytes) {
    std::error_code error;
    auto status = std::filesystem::status(path, error);
    if (!std::filesystem::exists(status)) {
        return Failed(LoadFailure::Missing, "no file " + path.string());
    }
    auto size = std::filesystem::file_size(path, error);
    if (error) {
        return Failed(LoadFailure::Undecodable, "cannot read " + path.string() + ": " + error.message());
    }
    if (size > SavedListFile::MaxBytes) {
        return Failed(LoadFailure::Undecodable, path.string() + " is too large (" + std::to_string(size) + " bytes)");
    }
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        return Failed(LoadFailure::Undecodable, "cannot open " + path.string());
    }
    bytes.resize(static_cast<std::size_t>(size));
    auto read = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (read != bytes.size() || std::fgetc(file.get()) != EOF) {
        return Failed(LoadFailure::Undecodable, path.string() + " changed while it was read");
    }
    return {};
}

} // namespace

LoadResult SavedListFile::Load(const std::filesystem::path& path, SavedListKind kind) {
    std::string bytes;
    if (auto failed = ReadAll(path, bytes); failed.failure != LoadFailure::None) {
        return failed;
    }
    auto& layout = SavedListLayout::Of(kind);
    try {
        auto graph = Reader::Read(bytes);
        auto& rootClass = SavedListCodec::RootClass(graph);
        if (rootClass != layout.className) {
            return Failed(LoadFailure::OtherClass,
                          path.string() + " holds a " + rootClass + ", not a " + std::string(layout.className));
        }
        LoadResult loaded;
        loaded.list = SavedListCodec::FromGraph(graph, layout);
        return loaded;
    } catch (const DecodeError& error) {
        return Failed(LoadFailure::Undecodable, path.string() + ": " + error.what());
    }
}

void SavedListFile::Save(const std::filesystem::path& path, const SavedList& list, AtomicFile::Sync sync) {
    AtomicFile::Write(path, SavedListCodec::Encode(list), sync);
}

} // namespace Engine::Nrbf
