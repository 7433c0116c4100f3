#pragma once
#include "engine/nrbf/SavedList.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace Static {

// Reading and writing one saved list file, with the app's log lines: both save systems go through here.
class SavedListStore {
public:
    // Nothing when the file is missing (logs `missingMessage` + the path), holds another record or cannot
    // be read or decoded (logs an error, and moves the file aside so that the next save keeps it).
    static std::optional<Engine::Nrbf::SavedList> Load(const std::filesystem::path& path,
                                                       Engine::Nrbf::SavedListKind kind,
                                                       const std::string& missingMessage);
    // The elements of a loaded list without its null ones, which the app's lists never hold: each file
    // that had some logs how many were skipped.
    template <class T>
    static std::vector<T> WithoutNulls(std::vector<std::optional<T>> elements,
                                       const std::filesystem::path& path) {
        std::vector<T> kept;
        kept.reserve(elements.size());
        for (auto& element : elements)
            if (element) kept.push_back(std::move(*element));
        if (kept.size() < elements.size()) LogSkippedNulls(elements.size() - kept.size(), path);
        return kept;
    }
    // Replaces the file whole, on the runtime's file saver; a failure is logged and leaves the previous
    // file as it was. A load of the same path waits for it.
    static void Save(const std::filesystem::path& path, Engine::Nrbf::SavedList list);
    // Returns once every save asked before is on disk: before the files are read or copied by others.
    static void Flush();

    static constexpr const char* UnreadableSuffix = ".unreadable";
    // Where an unreadable file is kept: its name + ".unreadable", replacing an older one.
    static std::filesystem::path AsidePath(const std::filesystem::path& path);

private:
    static void MoveAside(const std::filesystem::path& path);
    static void LogSkippedNulls(std::size_t count, const std::filesystem::path& path);
};

} // namespace Static
