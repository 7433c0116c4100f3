/*
 * Tests the push client from its token to the delivery of messages. The token is kept in the data
 * folder and announced through TokenReceived; messages come from two places, files in the inbox
 * folder and documents in the backend's store, and both end in MessageReceived. Handlers are added
 * after construction, which works because nothing is announced before a later frame. Tests of the
 * token count single frames with Step, while those that need polling or the network use Run, which
 * lets real time pass.
 */
#include "sdk/push/PushMessaging.h"

#include "backend/admin/AdminCommands.h"
#include "engine/core/Time.h"
#include "engine/net/WebRequests.h"
#include "tests/backend/TestBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>

namespace {

using Sdk::Push::PushInbox;
using Sdk::Push::PushMessage;
using Sdk::Push::PushMessaging;

class PushMessagingTest : public ::testing::Test {
protected:
    // Steps frames of real time, letting the network work between them.
    void Run(double seconds) {
        // A steady clock is not moved by changes to the system time. The end is checked between
        // frames, so a run can last slightly longer than asked.
        const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        while (std::chrono::steady_clock::now() < end) {
            harness.Step();
            harness.GetRuntime().Service<Engine::Net::WebRequests>().WaitForActivity(
                std::chrono::milliseconds(5));
        }
    }

    Sdk::Cloud::DocumentStore Store() const {
        return Sdk::Cloud::DocumentStore("http://127.0.0.1:" + std::to_string(backend.Port()) + "/store/");
    }

    // Made before the runtime and ended after it, so that no open connection holds the server's stop.
    Backend::Testing::TestBackend backend;
    // Members are destroyed in reverse order, so this folder is still there while the runtime
    // shuts down.
    Testing::TempFolder data;
    Testing::Harness harness;
};

TEST_F(PushMessagingTest, TheTokenIsMadeOnceAndAnnouncedInALaterFrame) {
    std::string first;
    {
        // The inner scope ends this object before another one opens the same data folder, as a
        // restart of the app would. No document store is given, so no backend is involved.
        PushMessaging push({data.Path(), std::nullopt, 0.1});
        std::uint64_t announcedFrame = 0;
        push.TokenReceived.Add([&](const std::string& token) {
            first = token;
            announcedFrame = Engine::Time::FrameCount();
        });
        harness.Step();
        // The first frame makes the token but does not announce it yet; the handler runs in the
        // frame after, as the frame numbers below confirm.
        EXPECT_TRUE(first.empty());
        const auto madeFrame = Engine::Time::FrameCount();
        harness.Step();
        EXPECT_EQ(first.size(), 64u);
        EXPECT_EQ(announcedFrame, madeFrame + 1);
        EXPECT_EQ(push.Token(), first);
    }
    PushMessaging again({data.Path(), std::nullopt, 0.1});
    std::string second;
    again.TokenReceived.Add([&](const std::string& token) { second = token; });
    harness.Step(2);
    // The same folder gives the same token, read back and not made anew, and it is announced again
    // to the new object.
    EXPECT_EQ(second, first);

    // A folder with no token yet gets one of its own.
    Testing::TempFolder other;
    auto fresh = PushMessaging::LoadOrCreateToken(other.Path());
    ASSERT_TRUE(fresh) << fresh.ErrorText();
    EXPECT_NE(*fresh, first);
}

TEST_F(PushMessagingTest, DeliversInboxMessagesInPostingOrderOnce) {
    PushMessaging push({data.Path(), std::nullopt, 0.05});
    std::vector<PushMessage> received;
    push.MessageReceived.Add([&](const PushMessage& m) { received.push_back(m); });
    PushInbox inbox(data / PushInbox::FolderName);
    for (const PushMessage& message :
         {PushMessage{"fair-team", "m1", {{"kind", "promo"}}}, PushMessage{"fair-team", "m2", {}}}) {
        auto posted = inbox.Post(message);
        ASSERT_TRUE(posted) << posted.ErrorText();
    }
    // Valid JSON but not a valid message, since "from" is a number. It must not hold up the good
    // messages.
    std::ofstream(data / PushInbox::FolderName / "zz-broken.json") << "{\"from\": 3}";
    Run(0.3);
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].messageId, "m1");
    EXPECT_EQ(received[0].from, "fair-team");
    EXPECT_EQ(received[0].data.at("kind"), "promo");
    EXPECT_EQ(received[1].messageId, "m2");
    // Delivered files are removed, which is why each message arrives once. The broken file goes
    // too, so it is not read again at every poll, and its name is left in the log.
    EXPECT_TRUE(std::filesystem::is_empty(data / PushInbox::FolderName));
    EXPECT_TRUE(harness.Log().Contains("zz-broken.json"));
}

TEST_F(PushMessagingTest, DeliversMessagesTheBackendHoldsForThisTokenAndRemovesThem) {
    PushMessaging push({data.Path(), Store(), 0.05});
    std::vector<PushMessage> received;
    push.MessageReceived.Add([&](const PushMessage& m) { received.push_back(m); });
    // The token has to exist before a document can be addressed to it.
    harness.Step();
    ASSERT_FALSE(push.Token().empty());

    // One message is for this token and one for another, which must be neither delivered nor
    // removed.
    for (const auto& [target, fields] :
         {std::pair<std::string, std::vector<std::string>>{
              "push/msg-1", {"to=\"" + push.Token() + "\"", "from=backend", "data={\"n\":1}"}},
          {"push/msg-2", {"to=someone-else", "from=backend"}}}) {
        auto set = Backend::AdminCommands::SetDocument(backend.DataDir(), target, fields);
        ASSERT_TRUE(set) << set.ErrorText();
    }
    Run(0.5);
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].messageId, "msg-1");
    EXPECT_EQ(received[0].from, "backend");
    // The number 1 in the document arrives as the text "1", since message data is held as strings.
    EXPECT_EQ(received[0].data.at("n"), "1");

    // Asks the backend itself which documents remain after the delivery.
    auto left = backend.Client().Get("/store/push");
    ASSERT_TRUE(left);
    EXPECT_EQ(left->body.find("msg-1"), std::string::npos);
    EXPECT_NE(left->body.find("msg-2"), std::string::npos);
}

TEST_F(PushMessagingTest, AnUnreachableBackendIsOnlyLogged) {
    // Stopped before the client exists, so that no fetch can succeed.
    backend.Stop();
    PushMessaging push({data.Path(), Store(), 0.05});
    int received = 0;
    push.MessageReceived.Add([&](const PushMessage&) { ++received; });
    Run(0.3);
    EXPECT_EQ(received, 0);
    EXPECT_TRUE(harness.Log().Contains("[Push] Messages cannot be fetched from the document store"));
    EXPECT_FALSE(harness.Log().Contains(push.Token())) << "the token is not logged";
    int warnings = 0;
    // Each matching entry adds 1, because the comparison's bool converts to 0 or 1.
    for (const auto& entry : harness.Log().Entries())
        warnings += entry.message.find("[Push] Messages") != std::string::npos;
    EXPECT_EQ(warnings, 1) << "once per outage, not once per poll";
}

} // namespace
