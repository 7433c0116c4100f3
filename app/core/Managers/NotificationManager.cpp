#include "app/core/Managers/NotificationManager.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "sdk/push/PushMessaging.h"

namespace Managers {

namespace {
// The registration token lets anyone who has it send messages to this device: only its start is logged.
std::string Shortened(const std::string& token) {
    return token.size() > 8 ? token.substr(0, 8) + "…" : token;
}
} // namespace

void NotificationManager::OnStart() {
    auto* push = Engine::Runtime::Current().FindService<Sdk::Push::PushMessaging>();
    if (!push) {
        Engine::Log::Warning("NotificationManager: no push messaging on this run");
        return;
    }
    push->TokenReceived.Add(*this, [](const std::string& token) {
        Engine::Log::Info("Received Registration Token: " + Shortened(token));
    });
    push->MessageReceived.Add(*this, [](const Sdk::Push::PushMessage& message) {
        Engine::Log::Info("From: " + message.from);
        Engine::Log::Info("Message ID: " + message.messageId);
    });
}

} // namespace Managers
