#pragma once
#include "engine/io/AtomicFile.h"
#include "engine/nrbf/LoadResult.h"

#include <filesystem>

namespace Engine::Nrbf {

// Loads and saves one saved list file.
class SavedListFile {
public:
    // Files larger than this are refused unread: no saved list comes near it.
    static constexpr std::uintmax_t MaxBytes = 64u << 20;

    static LoadResult Load(const std::filesystem::path& path, SavedListKind kind);
    // Replaces the file whole; throws std::system_error when it cannot be written.
    static void Save(const std::filesystem::path& path, const SavedList& list,
                     AtomicFile::Sync sync = AtomicFile::Sync::Durable);
};

} // namespace Engine::Nrbf
