#pragma once
#include "engine/nrbf/SavedList.h"

#include <filesystem>
#include <optional>
#include <string>

namespace Static {

// Reading and writing one saved list file, with the app's log lines: both save systems go through here.
class SavedListStore {
public:
    // Nothing when the file is missing (logs `missingMessage` + the path), holds another record or cannot
    // be decoded (logs an error).
    static std::optional<Engine::Nrbf::SavedList> Load(const std::filesystem::path& path, Engine::Nrbf::SavedListKind kind,
                                                       const std::string& missingMessage);
    // Replaces the file whole; a failure is logged and leaves the previous file as it was.
    static void Save(const std::filesystem::path& path, const Engine::Nrbf::SavedList& list);
};

} // namespace Static
