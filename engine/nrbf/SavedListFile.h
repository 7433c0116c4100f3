#pragma once
#include "engine/core/Result.h"
#include "engine/io/AtomicFile.h"
#include "engine/nrbf/SavedList.h"

#include <cstdint>
#include <filesystem>
#include <optional>

namespace Engine::Nrbf {

// Loads and saves one saved list file.
class SavedListFile {
public:
    // Files larger than this are refused unread: 500 favourites take 0.5 MB, and decoding needs
    // memory within a fixed multiple of the file's size.
    static constexpr std::uintmax_t MaxBytes = 16u << 20;

    // The list; none when there is no file yet. A file that cannot be read, or holds another record or a
    // broken one, is a failure whose text names the file and, when undecodable, where it broke.
    static Result<std::optional<SavedList>> Load(const std::filesystem::path& path, SavedListKind kind);
    // Replaces the file whole; a list that cannot be encoded or written is a failure and the file stays as it
    // was.
    static Result<void> Save(const std::filesystem::path& path, SavedList list,
                             AtomicFile::Sync sync = AtomicFile::Sync::Durable);
};

} // namespace Engine::Nrbf
