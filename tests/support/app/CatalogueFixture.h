#pragma once
#include "engine/net/FakeTransport.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/TempFolder.h"

#include <memory>
#include <string>

namespace Testing {

// A runtime whose web requests go to a scripted transport, with the catalogue settings pointing at
// "http://catalogue.test/" and a device with a known machine id. Settings are reset at the end.
class CatalogueFixture {
public:
    static constexpr const char* ApiBaseUrl = "http://catalogue.test/api/";
    static constexpr const char* ApiKey = "6f1c2b7e-3d4a-4e8b-9c21-5a7d0e3f8b14";
    static constexpr const char* StoreUrl = "http://catalogue.test/store/";
    static constexpr const char* ProbeUrl = "http://catalogue.test/probe";

    CatalogueFixture();
    ~CatalogueFixture();

    Harness harness;
    TempFolder folder;
    std::shared_ptr<Engine::Net::FakeTransport> fake;
    // What the device reports as its unique identifier.
    std::string deviceId;

    void Respond(const std::string& url, Engine::Net::FakeTransport::Response response);
    // Steps until the scripted answers and their continuations have been delivered.
    void Settle(int frames = 4) { harness.Step(frames); }
};

} // namespace Testing
