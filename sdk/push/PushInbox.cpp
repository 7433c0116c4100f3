/*
 * Passes messages between processes through a folder of JSON files. Post gives each message a file
 * whose name carries its place in the order, and Take sorts by those names, so the two need no
 * shared state beyond the folder. A message leaves the folder when it is taken, whether or not it
 * can be parsed.
 */
#include "sdk/push/PushInbox.h"

#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <unistd.h>

namespace Sdk::Push {
namespace {

// Names sort in posting order: the time in nanoseconds, then the process and a counter against ties.
std::string NextName() {
    static std::atomic<unsigned> counter{0};
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    char name[64];
    // Padding the time to 20 digits makes text order agree with number order; without it "10"
    // would sort before "9".
    std::snprintf(name, sizeof name, "%020lld-%d-%06u", static_cast<long long>(now.count()), int(::getpid()),
                  counter++);
    return name;
}

} // namespace

Engine::Result<void> PushInbox::Post(const PushMessage& message) const {
    std::error_code code;
    std::filesystem::create_directories(_folder, code);
    const std::string name = NextName();
    // The temporary file lies in the same folder, so the rename stays within one file system, and
    // its .tmp extension keeps Take from picking it up.
    const auto temporary = _folder / (name + ".tmp");
    {
        std::ofstream out(temporary, std::ios::binary);
        out << message.ToJson();
        if (!out.flush()) return Engine::Fail("cannot write {}", temporary.string());
    }
    std::filesystem::rename(temporary, _folder / (name + ".json"), code);
    if (code) return Engine::Fail("cannot post into {} ({})", _folder.string(), code.message());
    return {};
}

std::vector<PushMessage> PushInbox::Take() const {
    std::error_code code;
    std::vector<std::filesystem::path> files;
    // A folder that does not exist yet sets the code and gives an empty range, so the result is
    // simply no messages.
    for (const auto& entry : std::filesystem::directory_iterator(_folder, code))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    std::vector<PushMessage> messages;
    for (const auto& file : files) {
        std::ifstream in(file, std::ios::binary);
        const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        in.close();
        // Removal comes before parsing, so a broken file is dropped like a good one instead of
        // being read again at the next call.
        std::filesystem::remove(file, code);
        auto json = Engine::Json::JsonDocument::Parse(text);
        if (auto message = PushMessage::FromJson(json.Root()))
            messages.push_back(std::move(*message));
        else
            Engine::Log::Warning(
                fmt::format("[Push] Dropped a message without sender or id: {}", file.filename().string()));
    }
    return messages;
}

} // namespace Sdk::Push
