/*
 * Follows a tap in the AR scene to the wine sheet in the catalogue. The tap reaches the host
 * either through a panel, which carries its EAN, or through a content object, whose name must
 * yield one. The host then has the wine looked up over the faked API and the sheet opens if one is
 * found. Both scenes run in one harness, so Settle has to be called after a tap before the sheet
 * is checked.
 */
#include "app/arcontent/Panels/ArWineDisplay.h"
#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/arcontent/TargetContent/WineSheetScanHost.h"
#include "app/scenes/Theme.h"
#include "app/scenes/WinePanelLook.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/scene3d/Camera.h"
#include "tests/support/app/CatalogueScene.h"
#include "tests/support/engine/UiHarness.h"

#include <gtest/gtest.h>

namespace {

using ArContent::WineSheetScanHost;

TEST(WineSheetScanHostNames, TheEanIsTheFirstPieceAfterTheContentPrefix) {
    // The SM_ prefix is optional and whatever follows the EAN after an underscore is ignored.
    // "SM__bouteille" has an empty piece right after the prefix, and the later piece is not tried
    // in its place.
    const std::pair<const char*, std::optional<std::string>> cases[] = {
        {"SM_3760000000017_bouteille", "3760000000017"},
        {"SM_3760000000017", "3760000000017"},
        {"3760000000017_x_y", "3760000000017"},
        {"SM__bouteille", std::nullopt},
        {"Ecran", std::nullopt},
        {"SM_37600x_bouteille", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [name, ean] : cases) EXPECT_EQ(WineSheetScanHost::EanOfContent(name), ean) << name;
}

// The catalogue's main scene with the AR scene's host over it, and a camera over a page at the origin.
struct WineSheetScanHostTest : ::testing::Test {
    Testing::CatalogueScene app;
    // Built on app's harness, so it must stay declared after app: members are initialised in order
    // of declaration.
    Testing::UiHarness ui{app.harness};
    WineSheetScanHost* host = nullptr;

    WineSheetScanHostTest() {
        AppScenes::Theme::RegisterFonts(app.harness.GetRuntime().Service<Engine::Render::FontLibrary>(),
                                        ZEV21_BINARY_DIR "/assets/fonts");
        app.harness.BuildScene("ARScene", [this](Engine::Scene&) {
            // The callback fills in host, which is null until the AR scene has been built.
            host = &Engine::SceneObject::Create("ScanManager").AddComponent<WineSheetScanHost>();
            Engine::SceneObject& eye = Engine::SceneObject::Create("Camera");
            eye.GetTransform().SetPosition({0, 0, -1.45f});
            eye.AddComponent<Engine::Camera>().SetFieldOfView(40);
        });
        app.Settle();
        app.Respond("http://catalogue.test/api/wines?ean[]=3760000000017",
                    {.body = R"([{"id": 7, "ean": "3760000000017", "libelle": "Château Alpha"}])"});
        // An unknown wine is answered with success and an empty list, not with an error status, so
        // the test reaches the "Nothing found" path and not a failed request.
        app.Respond("http://catalogue.test/api/wines?ean[]=0000000000000", {.body = "[]"});
    }
};

TEST_F(WineSheetScanHostTest, ATapOnAPanelOpensItsWineSheet) {
    const auto look = AppScenes::WinePanelLook::Build(ZEV21_SOURCE_DIR "/assets");
    auto* panel = Engine::Instantiate(*look->GetTemplateType(0))->GetComponent<ArWineDisplay>();
    // The record gives no position, so the panel stands at the origin in front of the camera,
    // where the tap at {540, 960} meets it.
    panel->Setup(look.get(),
                 *ArWineDisplay::ArDisplayData::FromJson(R"({"ean": "3760000000017", "winePrice": "9 €"})"),
                 0);
    app.Settle();
    ui.ClickAt({540, 960});
    app.Settle();
    ASSERT_TRUE(app.wineScreen->IsDisplay());
    ASSERT_TRUE(app.wineScreen->wine);
    // The id 7 occurs only in the API's answer, not in the panel's record, so it proves that the
    // sheet holds the fetched wine.
    EXPECT_EQ(app.wineScreen->wine->GetId(), 7);
    EXPECT_TRUE(app.harness.Log().Contains("<color=green> Invoke Event = 3760000000017</color>"));
}

TEST_F(WineSheetScanHostTest, ContentNamedAfterAWineOpensItAndAnUnknownWineNothing) {
    Engine::SceneObject& unknown = Engine::SceneObject::Create("SM_0000000000000_bouteille");
    // True means that the name held an EAN and the click was taken, not that a sheet will open:
    // the lookup ends later, and here it finds nothing. This case comes first, while the sheet is
    // still closed, as a sheet left open would spoil the check.
    EXPECT_TRUE(host->OnItemClick(unknown));
    app.Settle();
    EXPECT_FALSE(app.wineScreen->IsDisplay());
    EXPECT_TRUE(app.harness.Log().Contains("Nothing found"));

    Engine::SceneObject& bottle = Engine::SceneObject::Create("SM_3760000000017_bouteille");
    EXPECT_TRUE(host->OnItemClick(bottle));
    app.Settle();
    EXPECT_TRUE(app.wineScreen->IsDisplay());

    Engine::SceneObject& unnamed = Engine::SceneObject::Create("Ecran");
    EXPECT_FALSE(host->OnItemClick(unnamed)) << "no EAN in its name";
}

} // namespace
