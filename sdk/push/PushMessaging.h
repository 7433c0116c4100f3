#pragma once
#include "engine/core/Event.h"
#include "sdk/cloud/DocumentStore.h"
#include "sdk/push/PushInbox.h"
#include "sdk/push/PushMessage.h"

#include <filesystem>
#include <optional>
#include <set>
#include <string>

namespace Sdk::Push {

// The push messaging client of a desktop run. The registration token is made once and kept in the data
// folder. Messages come from the local inbox folder (the zev21-push command) and, when a document store is
// given, from its "push" collection: documents whose "to" is this token, removed once delivered. Both events
// are raised on the main thread, in the network phase, never inside another callback.
class PushMessaging {
public:
    struct Options {
        std::filesystem::path dataFolder;
        std::optional<Cloud::DocumentStore> store;
        double pollSeconds = 1.0; // real time between looks at the inbox and the store
    };

    static constexpr const char* TokenFile = "push-token";
    static constexpr const char* Collection = "push";

    explicit PushMessaging(Options options);
    ~PushMessaging();
    PushMessaging(const PushMessaging&) = delete;
    PushMessaging& operator=(const PushMessaging&) = delete;

    Engine::Event<const std::string&> TokenReceived;
    Engine::Event<const PushMessage&> MessageReceived;

    // Empty until the token has been read or made.
    const std::string& Token() const { return _token; }

    // The token kept in the folder, made (32 random bytes in hex) and written when there is none;
    // fails, with the reason, when it can be neither read nor written.
    static Engine::Result<std::string> LoadOrCreateToken(const std::filesystem::path& dataFolder);

private:
    void Poll();
    void PollStore();
    void Deliver(const Cloud::StoredDocument& document);

    Options _options;
    PushInbox _inbox;
    std::string _token;
    std::set<std::string> _delivered; // store documents already handed over, in case a removal lags
    int _phaseHandler = 0;
    int _demandSource = 0;
    bool _started = false, _storeBusy = false, _storeFailing = false;
    double _nextPoll = 0;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

} // namespace Sdk::Push
