#include "engine/core/Component.h"
#include "engine/platform/CameraPermission.h"
#include "engine/storage/MemoryPreferences.h"
#include "tests/support/engine/Harness.h"

#include <gtest/gtest.h>

namespace {

using Engine::CameraPermission;
using Engine::PermissionState;

// Hears the app's focus come and go.
struct FocusProbe : Engine::Component {
    std::vector<bool> changes;
    void OnFocusChanged(bool focused) override { changes.push_back(focused); }
};

struct CameraPermissionTest : ::testing::Test {
    Testing::Harness harness;
    std::shared_ptr<Engine::MemoryPreferences> prefs = std::make_shared<Engine::MemoryPreferences>();
    FocusProbe* focus = nullptr;
    int prompts = 0;

    CameraPermission& Permission() { return harness.GetRuntime().Service<CameraPermission>(); }

    void SetUp() override {
        harness.GetRuntime().SetService<Engine::Preferences>(prefs);
        harness.BuildScene("Focus", [this](Engine::Scene& scene) {
            focus = &scene.CreateObject("Probe").AddComponent<FocusProbe>();
        });
        harness.Step();
        Permission().PromptRequested.Add([this] { ++prompts; });
    }
};

TEST_F(CameraPermissionTest, TheCommandLineWordsReadAsStatesAndNothingElseDoes) {
    struct Case {
        const char* text;
        bool known;
        PermissionState state;
    };
    const Case cases[] = {
        {"granted", true, PermissionState::Granted}, {"denied", true, PermissionState::Denied},
        {"ask", true, PermissionState::Ask},         {"Granted", false, PermissionState::Ask},
        {"", false, PermissionState::Ask},           {"yes", false, PermissionState::Ask}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        PermissionState state = PermissionState::Ask;
        EXPECT_EQ(CameraPermission::Parse(c.text, state), c.known);
        EXPECT_EQ(state, c.state);
        if (c.known) {
            EXPECT_EQ(CameraPermission::Name(c.state), c.text);
        }
    }
}

TEST_F(CameraPermissionTest, TheFirstRequestAsksAndTheAnswerIsRemembered) {
    EXPECT_EQ(Permission().State(), PermissionState::Ask);
    Permission().Request();
    EXPECT_EQ(prompts, 1);
    EXPECT_TRUE(Permission().IsPrompting());
    EXPECT_EQ(focus->changes, std::vector<bool>{false}) << "the dialog takes the focus";
    Permission().Answer(false);
    EXPECT_EQ(focus->changes, (std::vector<bool>{false, true}));
    EXPECT_EQ(Permission().State(), PermissionState::Denied);
    EXPECT_EQ(prefs->GetString(CameraPermission::PreferenceKey), "denied");

    // Asked once: a later request answers at once with what was said, without a dialog.
    Permission().Request();
    EXPECT_EQ(prompts, 1);
    EXPECT_EQ(focus->changes, (std::vector<bool>{false, true, false, true}));
    Permission().Answer(true);
    EXPECT_EQ(Permission().State(), PermissionState::Denied) << "an answer nobody asked for is ignored";
}

TEST_F(CameraPermissionTest, TheSettingsChangeTheAnswerAndAskForgetsIt) {
    Permission().SetState(PermissionState::Granted);
    EXPECT_TRUE(Permission().IsGranted());
    Permission().Request();
    EXPECT_EQ(prompts, 0);
    Permission().SetState(PermissionState::Ask);
    EXPECT_FALSE(prefs->HasKey(CameraPermission::PreferenceKey));
    Permission().Request();
    EXPECT_EQ(prompts, 1);
}

} // namespace
