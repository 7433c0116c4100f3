/*
 * Loads, saves and sets aside saved list files, with the runtime's FileSaver ordering the work per
 * path. Save hands the saver a task that encodes and writes; Load first flushes that path, then
 * decodes, and on failure has MoveAside rename the file. With no runtime there is no queue: Save
 * writes before it returns and the flushes have nothing to do.
 */
#include "app/core/Static/SavedListStore.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/io/FileSaver.h"
#include "engine/nrbf/SavedListFile.h"

#include <fmt/format.h>

namespace Static {

std::optional<Engine::Nrbf::SavedList> SavedListStore::Load(const std::filesystem::path& path,
                                                            Engine::Nrbf::SavedListKind kind,
                                                            const std::string& missingMessage) {
    // A save of this path may still be queued; reading before it is done would give the older
    // list.
    if (auto* runtime = Engine::Runtime::CurrentOrNull()) runtime->Service<Engine::FileSaver>().Flush(path);
    auto loaded = Engine::Nrbf::SavedListFile::Load(path, kind);
    if (!loaded) {
        Engine::Log::Error(fmt::format("Cannot read {}: {}", path.string(), loaded.ErrorText()));
        MoveAside(path);
        return std::nullopt;
    }
    // A successful result can still hold no list: that is the missing file, which is no error, so
    // nothing is moved aside and the empty optional is returned.
    if (!*loaded) Engine::Log::Info(missingMessage + path.string());
    return std::move(loaded).Value();
}

std::filesystem::path SavedListStore::AsidePath(const std::filesystem::path& path) {
    return path.string() + UnreadableSuffix;
}

void SavedListStore::MoveAside(const std::filesystem::path& path) {
    // The next save would replace the file: what it holds is kept beside it, the last one only.
    std::error_code error;
    const auto aside = AsidePath(path);
    std::filesystem::rename(path, aside, error);
    if (error)
        Engine::Log::Error(fmt::format("Cannot keep {} aside: {}", path.string(), error.message()));
    else
        Engine::Log::Warning(
            fmt::format("{} is kept aside as {}; an empty list is used", path.string(), aside.string()));
}

void SavedListStore::LogSkippedNulls(std::size_t count, const std::filesystem::path& path) {
    Engine::Log::Warning("Skipped " + std::to_string(count) + " null element(s) of " + path.string());
}

void SavedListStore::Save(const std::filesystem::path& path, Engine::Nrbf::SavedList list) {
    // The task may run after Save has returned, so it owns its path and list. It moves the list
    // out when called, hence the mutable, and can therefore be run only once.
    auto write = [path, list = std::move(list)]() mutable {
        if (auto saved = Engine::Nrbf::SavedListFile::Save(path, std::move(list)); !saved)
            Engine::Log::Error(fmt::format("Cannot save {}: {}", path.string(), saved.ErrorText()));
    };
    // Encoding and the durable write happen off the frame; with no runtime (tools), right here.
    if (auto* runtime = Engine::Runtime::CurrentOrNull())
        runtime->Service<Engine::FileSaver>().Save(path, std::move(write));
    else
        write();
}

void SavedListStore::Flush() {
    if (auto* runtime = Engine::Runtime::CurrentOrNull()) runtime->Service<Engine::FileSaver>().Flush();
}

} // namespace Static
