#include "app/core/Static/SavedListStore.h"

#include "engine/core/Log.h"
#include "engine/nrbf/SavedListFile.h"

#include <fmt/format.h>

namespace Static {

std::optional<Engine::Nrbf::SavedList> SavedListStore::Load(const std::filesystem::path& path,
                                                            Engine::Nrbf::SavedListKind kind,
                                                            const std::string& missingMessage) {
    auto loaded = Engine::Nrbf::SavedListFile::Load(path, kind);
    if (!loaded) {
        Engine::Log::Error(fmt::format("Cannot read {}: {}", path.string(), loaded.ErrorText()));
        return std::nullopt;
    }
    if (!*loaded) Engine::Log::Info(missingMessage + path.string());
    return std::move(loaded).Value();
}

void SavedListStore::LogSkippedNulls(std::size_t count, const std::filesystem::path& path) {
    Engine::Log::Warning("Skipped " + std::to_string(count) + " null element(s) of " + path.string());
}

void SavedListStore::Save(const std::filesystem::path& path, const Engine::Nrbf::SavedList& list) {
    if (auto saved = Engine::Nrbf::SavedListFile::Save(path, list); !saved)
        Engine::Log::Error(fmt::format("Cannot save {}: {}", path.string(), saved.ErrorText()));
}

} // namespace Static
