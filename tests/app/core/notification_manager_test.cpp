/*
 * Checks what the notification manager writes to the log: a shortened token at start, two lines
 * for an incoming message, and a warning when no push service exists. Messages travel through a
 * temporary folder that the test's inbox and the push service share, and harness time has to
 * advance before their effect is seen in the log.
 */
#include "app/core/Managers/NotificationManager.h"
#include "sdk/push/PushInbox.h"
#include "sdk/push/PushMessaging.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using Engine::LogLevel;
using Sdk::Push::PushInbox;
using Sdk::Push::PushMessaging;

struct NotificationManagerTest : ::testing::Test {
    // Members are destroyed in reverse order, so the folder outlives the harness and the service
    // registered in it.
    Testing::TempFolder data;
    Testing::Harness harness;
    std::shared_ptr<PushMessaging> push;

    // Called by the tests rather than from SetUp, because the last test needs a run without the
    // service. The service is registered before the component is created.
    void Start() {
        push = std::make_shared<PushMessaging>(PushMessaging::Options{data.Path(), std::nullopt, 0.05});
        harness.GetRuntime().SetService(push);
        harness.EmptyScene("Main")
            .CreateObject("Notifications")
            .AddComponent<Managers::NotificationManager>();
        harness.Advance(0.2);
    }
};

TEST_F(NotificationManagerTest, LogsTheStartOfTheTokenOnly) {
    Start();
    const std::string token = push->Token();
    ASSERT_EQ(token.size(), 64u);
    EXPECT_TRUE(
        harness.Log().Contains("Received Registration Token: " + token.substr(0, 8) + "…", LogLevel::Info));
    // Nine characters are one more than the eight allowed, so a single extra character of the
    // token fails here.
    EXPECT_FALSE(harness.Log().Contains(token.substr(0, 9))) << "the rest of the token is never logged";
}

TEST_F(NotificationManagerTest, LogsTheSenderAndTheIdOfEachMessage) {
    Start();
    auto posted = PushInbox(data / PushInbox::FolderName).Post({"fair-team", "m-17", {{"kind", "promo"}}});
    ASSERT_TRUE(posted) << posted.ErrorText();
    harness.Advance(0.2);
    const auto& lines = harness.Log().Entries();
    const auto from = std::find_if(lines.begin(), lines.end(), [](const auto& line) {
        return line.level == LogLevel::Info && line.message == "From: fair-team";
    });
    ASSERT_NE(from, lines.end());
    // The sender's line could be the last entry; this guards the dereference of the entry after
    // it.
    ASSERT_NE(from + 1, lines.end());
    EXPECT_EQ((from + 1)->message, "Message ID: m-17") << "right after the sender";
    EXPECT_FALSE(harness.Log().Contains("promo")) << "nothing else of the message";
}

TEST_F(NotificationManagerTest, WithoutPushMessagingItSaysSo) {
    harness.EmptyScene("Main").CreateObject("Notifications").AddComponent<Managers::NotificationManager>();
    harness.Step(2);
    EXPECT_TRUE(
        harness.Log().Contains("NotificationManager: no push messaging on this run", LogLevel::Warning));
}

} // namespace
