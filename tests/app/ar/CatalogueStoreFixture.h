#pragma once
#include "app/core/Static/AppData.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"
#include "tests/backend/TestBackend.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

namespace Testing {

// The local backend's file storage, a data folder that outlives the runs of the app made over it, and one
// harness per run (a run ends with the app quitting).
class CatalogueStoreFixture : public ::testing::Test {
protected:
    void SetUp() override {
        Static::AppSettings settings;
        settings.FileStorageUrl = "http://127.0.0.1:" + std::to_string(backend.Port()) + "/files/";
        settings.CloudStorageRoot = "zev21";
        Static::AppData::SetSettings(settings);
    }
    void TearDown() override {
        harness.reset();
        Static::AppData::SetSettings({});
    }

    // Starts a run: a new runtime over the same data folder.
    Harness& NewRun() {
        if (harness) harness->GetRuntime().NotifyQuit();
        harness.reset();
        harness.emplace();
        Engine::Application::Settings app;
        app.dataDir = data.Path().string();
        harness->GetRuntime().SetService(std::make_shared<Engine::Application>(app));
        return *harness;
    }

    // Steps frames until `done` holds (false when it did not in time).
    template <class Pred> bool StepUntil(Pred done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            harness->Step();
            harness->GetRuntime().Service<Engine::Net::WebRequests>().WaitForActivity(
                std::chrono::milliseconds(5));
        }
        return done();
    }

    // Steps frames for a while of real time, for what must not happen (the local backend answers in far
    // less).
    void StepFor(std::chrono::milliseconds span) {
        const auto end = std::chrono::steady_clock::now() + span;
        while (std::chrono::steady_clock::now() < end) {
            harness->Step();
            harness->GetRuntime().Service<Engine::Net::WebRequests>().WaitForActivity(
                std::chrono::milliseconds(5));
        }
    }

    // Stores an object under the app's storage root, with its version text.
    void Put(const std::string& path, const std::string& bytes, const std::string& version) {
        auto client = backend.Client();
        auto reply = client.Put("/files/data/zev21/" + path, {{"X-Meta-Cache-Control", version}}, bytes,
                                "application/octet-stream");
        ASSERT_TRUE(reply && reply->status == 200) << path;
    }

    void Inject(const std::string& fault) {
        auto reply = backend.Client().Post("/_faults", fault, "application/json");
        ASSERT_TRUE(reply && reply->status == 204) << fault;
    }

    // The file's bytes, or "(none)".
    std::string Local(const std::string& name) const {
        std::ifstream in(data / name, std::ios::binary);
        if (!in) return "(none)";
        std::stringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }

    Backend::Testing::TestBackend backend; // before the runs: their connections close first
    TempFolder data;
    std::optional<Harness> harness;
};

} // namespace Testing
