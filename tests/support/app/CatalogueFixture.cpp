/*
 * Prepares a runtime in which the catalogue code talks to scripted answers instead of a network.
 * The constructor sets the app settings, then a device with a fixed machine id, then the fake
 * transport; tests add answers with Respond and step the runtime to have them delivered.
 */
#include "tests/support/app/CatalogueFixture.h"

#include "app/core/Static/AppData.h"
#include "engine/net/WebRequests.h"
#include "engine/platform/Application.h"

#include <fstream>

namespace Testing {

CatalogueFixture::CatalogueFixture() {
    Static::AppSettings settings;
    settings.ApiBaseUrl = ApiBaseUrl;
    settings.ApiKey = ApiKey;
    settings.ServerBasePath = "http://catalogue.test/";
    settings.DocumentStoreUrl = StoreUrl;
    settings.ProbeUrl = ProbeUrl;
    Static::AppData::SetSettings(settings);

    // Written before the Application is asked for its identifier below, which comes from this
    // file.
    std::ofstream(folder / "machine-id") << "4c4c4544004d3510804cb4c04f385a32\n";
    Engine::Application::Settings app;
    app.dataDir = (folder / "data").string();
    app.machineIdFiles = {folder / "machine-id"};
    auto application = std::make_shared<Engine::Application>(app);
    deviceId = application->DeviceUniqueIdentifier();
    harness.GetRuntime().SetService(application);

    // The transport uses the runtime's clock, so it shares the time that the harness steps.
    fake = std::make_shared<Engine::Net::FakeTransport>(harness.GetRuntime().GetClock());
    harness.GetRuntime().Service<Engine::Net::WebRequests>().SetTransport(fake);
}

// The settings are static and outlive the fixture, so they are put back to their defaults for the
// next test.
CatalogueFixture::~CatalogueFixture() { Static::AppData::SetSettings({}); }

void CatalogueFixture::Respond(const std::string& url, Engine::Net::FakeTransport::Response response) {
    fake->Respond(Engine::Net::HttpMethod::Get, url, std::move(response));
}

} // namespace Testing
