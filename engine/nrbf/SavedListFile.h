#pragma once
#include "engine/io/AtomicFile.h"
#include "engine/nrbf/LoadResult.h"

#include <cstdint>
#include <filesystem>

namespace Engine::Nrbf {

// Loads and saves one saved list file.
class SavedListFile {
public:
    // Files larger than this are refused unread: 500 favourites take 0.5 MB, and decoding needs
    // memory within a fixed multiple of the file's size.
    static constexpr std::uintmax_t MaxBytes = 16u << 20;

    static LoadResult Load(const std::filesystem::path& path, SavedListKind kind);
    // Replaces the file whole; throws std::system_error when it cannot be written.
    static void Save(const std::filesystem::path& path, const SavedList& list,
                     AtomicFile::Sync sync = AtomicFile::Sync::Durable);
};

} // namespace Engine::Nrbf
