/*
 * Delivers push messages from a poll that runs in the network phase. The first poll obtains the
 * token and queues its announcement; later ones, spaced by pollSeconds, raise an event for each
 * inbox message and then ask the store for documents addressed to that token. The store's answer
 * arrives in a later frame, where new documents are deleted and announced. Queued callbacks hold a
 * copy of the shared alive flag and check it before touching a member, since they may run after
 * the object is gone.
 */
#include "sdk/push/PushMessaging.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

#include <fstream>
#include <iterator>
#include <random>

#include <utility>

namespace Sdk::Push {

PushMessaging::PushMessaging(Options options)
    : _options(std::move(options)), _inbox(_options.dataFolder / PushInbox::FolderName),
      _phaseHandler(
          Engine::Runtime::Current().AddPhaseHandler(Engine::FramePhase::Network, [this] { Poll(); })),
      _demandSource(Engine::Runtime::Current().Demand().AddSource([this] {
          // Zero asks for a frame at once to obtain the token, Never asks for none when that
          // failed, and otherwise the answer is the time left until the next poll.
          if (!_started) return 0.0;
          if (_token.empty()) return Engine::FrameDemand::Never;
          return _nextPoll - Engine::Time::RealTimeSinceStartup();
      })) {}

PushMessaging::~PushMessaging() {
    *_alive = false;
    // With no current runtime there is nothing to unregister from.
    if (auto* runtime = Engine::Runtime::CurrentOrNull()) {
        runtime->RemovePhaseHandler(_phaseHandler);
        runtime->Demand().RemoveSource(_demandSource);
    }
}

Engine::Result<std::string> PushMessaging::LoadOrCreateToken(const std::filesystem::path& dataFolder) {
    const auto path = dataFolder / TokenFile;
    {
        std::ifstream in(path);
        // A missing or blank file leaves the token empty, which leads to a new one being made
        // below.
        std::string token{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        while (!token.empty() && (token.back() == '\n' || token.back() == ' ')) token.pop_back();
        if (!token.empty()) return token;
    }
    static constexpr char hex[] = "0123456789abcdef";
    std::random_device random;
    std::string token;
    for (int i = 0; i < 32; ++i) {
        const auto byte = random() & 0xff;
        // Each byte gives two digits, high half first: 0xa7 becomes "a7", so 32 bytes make 64
        // characters.
        token += hex[byte >> 4];
        token += hex[byte & 15];
    }
    std::error_code code;
    std::filesystem::create_directories(dataFolder, code);
    std::ofstream out(path, std::ios::trunc);
    out << token << '\n';
    if (!out.flush()) return Engine::Fail("cannot keep the push token in {}", path.string());
    return token;
}

void PushMessaging::Poll() {
    if (!_started) {
        // The first frame only makes the token; it is announced, like every message, in a later frame.
        _started = true;
        auto token = LoadOrCreateToken(_options.dataFolder);
        // A failure is not retried: _started is already set and the token stays empty, so later
        // polls return early.
        if (!token) {
            Engine::Log::Error(fmt::format("[Push] {}", token.ErrorText()));
            return;
        }
        _token = std::move(token).Value();
        Cloud::MainThreadQueue::PostToCurrent([this, alive = _alive] {
            if (*alive) TokenReceived.Invoke(_token);
        });
        return;
    }
    if (_token.empty() || Engine::Time::RealTimeSinceStartup() < _nextPoll) return;
    // Counted from now and not from the time that was due, so a long pause is followed by one poll
    // rather than a burst.
    _nextPoll = Engine::Time::RealTimeSinceStartup() + _options.pollSeconds;
    for (const auto& message : _inbox.Take()) MessageReceived.Invoke(message);
    PollStore();
}

void PushMessaging::PollStore() {
    // One query runs at a time; the continuation clears the flag on success and failure alike, so
    // a slow store does not pile up requests.
    if (!_options.store || _storeBusy) return;
    _storeBusy = true;
    _options.store->Collection(Collection)
        .WhereEqualTo("to", _token)
        .Get()
        .ContinueWith([this, alive = _alive](const Cloud::Task<std::vector<Cloud::StoredDocument>>& task) {
            if (!*alive) return;
            _storeBusy = false;
            if (!task.IsCompletedSuccessfully()) {
                // Once per outage, and without the query: it names this device's token.
                if (!std::exchange(_storeFailing, true))
                    Engine::Log::Warning("[Push] Messages cannot be fetched from the document store");
                return;
            }
            _storeFailing = false;
            for (const auto& document : task.Result()) Deliver(document);
        });
}

void PushMessaging::Deliver(const Cloud::StoredDocument& document) {
    if (!_delivered.insert(document.Id()).second) return;
    PushMessage message{document.Get("from").ToText(), document.Id(), {}};
    for (const auto& [key, value] : document.Get("data").AsMap()) message.data.emplace(key, value.ToText());
    // The deletion is not waited for; if a later query still finds the document, its id in
    // _delivered stops a second announcement.
    _options.store->Document(Collection, document.Id()).Delete();
    MessageReceived.Invoke(message);
}

} // namespace Sdk::Push
