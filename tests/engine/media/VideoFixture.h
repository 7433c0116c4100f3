#pragma once
#include "engine/core/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"
#include "tools/samplevideo/SampleVideo.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

// A player on a scene object, and a sample video written once for the whole suite (75 pictures of 854 x 480
// at 25 a second, with sound). Decoding runs on the player's worker, so waiting steps frames until a
// condition holds or a real-time bound passes.
class VideoFixture : public ::testing::Test {
protected:
    static constexpr int Fps = 25;
    static constexpr double Seconds = 3;

    static void SetUpTestSuite() {
        Folder() = std::make_unique<Testing::TempFolder>();
        Tools::SampleVideo::SampleVideoSpec spec{"Domaine des Essais", "Côtes de Test", "Rouge"};
        spec.framesPerSecond = Fps;
        spec.seconds = Seconds;
        auto written = Tools::SampleVideo::SampleVideo::Write(spec, SamplePath());
        ASSERT_TRUE(written) << written.ErrorText();
    }
    static void TearDownTestSuite() { Folder().reset(); }
    static std::string SamplePath() { return (*Folder() / "sample.mp4").string(); }
    static std::unique_ptr<Testing::TempFolder>& Folder() {
        static std::unique_ptr<Testing::TempFolder> folder;
        return folder;
    }

    void SetUp() override {
        harness.EmptyScene();
        player = &Engine::SceneObject::Create("Player").AddComponent<Engine::Media::VideoPlayer>();
        harness.Step();
    }

    // Steps frames of 1/Fps s until `done` holds; false after 20 s of real time.
    bool StepUntil(const std::function<bool()>& done) {
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done()) {
            if (std::chrono::steady_clock::now() > limit) return false;
            harness.Step(1, 1.0 / Fps);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Testing::Harness harness;
    Engine::Media::VideoPlayer* player = nullptr;
};
