#pragma once
#include "engine/core/Result.h"
#include "sdk/push/PushMessage.h"

#include <filesystem>
#include <string>
#include <vector>

namespace Sdk::Push {

// A folder of waiting messages, one JSON file each, through which a local command hands messages to a
// running app. Files are written under a temporary name and renamed, so a reader never sees half of one.
class PushInbox {
public:
    explicit PushInbox(std::filesystem::path folder) : _folder(std::move(folder)) {}

    static constexpr const char* FolderName = "push-inbox";

    // Fails, with the reason, when the message cannot be written.
    Engine::Result<void> Post(const PushMessage& message) const;
    // Every waiting message in the order posted; each is removed once read, a broken one with a warning.
    std::vector<PushMessage> Take() const;

private:
    std::filesystem::path _folder;
};

} // namespace Sdk::Push
