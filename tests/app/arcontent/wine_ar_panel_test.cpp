// The label panel that cloud recognition shows over the camera, as built in the AR scene.
#include "app/api/ApiHelpers.h"
#include "app/api/Models/Wine.h"
#include "app/api/Pictos/MealPicto.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/ar/Managers/ArManager.h"
#include "app/arcontent/Panels/WineArPanelBuilder.h"
#include "app/core/Static/AppFolders.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/scenes/ScannerView.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/app/ar/ArFakes.h"
#include "tests/support/app/CatalogueScene.h"
#include "tests/support/engine/FrenchCulture.h"

#include <gtest/gtest.h>

namespace {

using Builders::WineArPanelBuilder;

constexpr const char* Ean = "3760000000017";

// Builds a wine from the fixed fields followed by the given ones. The comma is added only when
// there are extra fields, so an empty argument still makes valid JSON.
std::shared_ptr<API::Interfaces::IWineObject> MakeWine(const std::string& fields) {
    return std::make_shared<API::Models::Wine>(R"({"id": 7, "ean": ")" + std::string(Ean) +
                                               R"(", "libelle": "Vin Rouge Château des Essais")" +
                                               (fields.empty() ? "" : ", " + fields) + "}");
}

struct WineArPanelTest : ::testing::Test {
    Testing::FrenchCulture french;
    Testing::CatalogueScene app;
    Engine::Scene* arScene = nullptr;
    Managers::ArManager* ar = nullptr;
    WineArPanelBuilder* panel = nullptr;

    // The fake tracker and cloud recognition are put in the platform before the scene is built.
    // The start is announced only once the manager exists and has run a frame, and time then moves
    // on so that a test begins with the session running.
    void SetUp() override {
        auto& platform = Ar::Session::ArPlatform::Current();
        platform.objectTracker = std::make_shared<Testing::FakeTracker>();
        platform.cloudRecognition = std::make_shared<Testing::FakeCloud>();
        arScene = &app.harness.BuildScene("ARScene", [](Engine::Scene& scene) {
            scene.CreateObject("PictosManager")
                .AddComponent<Pictos::PictosManager>()
                .LoadFrom(Static::AppFolders::Assets() / "pictos");
            AppScenes::ScannerView::Build(scene);
        });
        ar = Managers::ArManager::Instance();
        panel = arScene->Find("WineArPanel/WineArPanel")->GetComponent<WineArPanelBuilder>();
        app.harness.Step();
        platform.NotifyStarted();
        app.harness.Advance(0.6);
    }
    // The platform is shared by the whole process, so the fakes are taken out before another test
    // uses it.
    void TearDown() override { Ar::Session::ArPlatform::Current().Clear(); }

    // The rows have a fixed order: 0 is the vintage, 1 the keeping time and 2 the RVF rating.
    std::string Spec(std::size_t i) const { return panel->specTexts[i]->GetText(); }
    bool RowShown(std::size_t i) const {
        // The row is the parent of the text. Its own flag is read, so the answer is right even
        // while the whole panel is hidden, as it is at the start.
        return panel->specTexts[i]->GetSceneObject().GetParent()->IsActiveSelf();
    }
    // A meal that does not suit the wine keeps its pictogram and is only made fainter, so the
    // tests read its alpha and not whether it is active.
    float Alpha(const char* key) const {
        return panel->mealPictosContainer->Find(key)->GetComponent<Engine::Image>()->GetColor().a;
    }
};

TEST_F(WineArPanelTest, TheSceneStartsWithThePanelHidden) {
    EXPECT_FALSE(panel->GetSceneObject().IsActiveSelf());
    // The manager must hold this very object, since it is what shows and hides the panel as labels
    // are recognised and lost.
    EXPECT_EQ(ar->wineArPanel.Get(), &panel->GetSceneObject());
}

TEST_F(WineArPanelTest, AWineFillsTheTextsRowsAndPictograms) {
    struct Case {
        const char* name;
        std::string fields;
        const char *vintage, *garde, *rating;
        bool gardeShown, ratingShown;
    };
    // A rating of 16.5 is written "16,5", with the French decimal comma. A rating of 0 counts as
    // not rated and hides its row, whereas a missing vintage is replaced by a text and keeps its
    // row.
    const Case cases[] = {
        {"dated, kept and rated",
         R"("millesime": "2018", "gardeTexte": "5 à 10 ans", "noteRvf": 16.5, "pictoFromage": true,)"
         R"( "pictoGibier": true)",
         "Millésime : 2018", "5 à 10 ans", "Note RVF : 16,5/20", true, true},
        {"no vintage, no keeping time, not rated", R"("noteRvf": 0)", "non millésimé", "", "", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases fill the same panel, so the second also shows that the rows and pictograms of
        // the first do not linger.
        panel->Setup(MakeWine(c.fields));
        // The label in the record begins with "Vin Rouge"; the title leaves that part out.
        EXPECT_EQ(panel->wineTitle->GetText(), "Château des Essais");
        EXPECT_EQ(Spec(0), c.vintage);
        EXPECT_TRUE(RowShown(0)) << "the vintage always shows";
        EXPECT_EQ(Spec(1), c.garde);
        EXPECT_EQ(RowShown(1), c.gardeShown);
        EXPECT_EQ(Spec(2), c.rating);
        EXPECT_EQ(RowShown(2), c.ratingShown);
        // The first case sets cheese and game together and the second sets neither, so one flag
        // serves for both checks. Fish is set in neither and stays dimmed.
        const bool cheese = c.fields.find("pictoFromage") != std::string::npos;
        EXPECT_FLOAT_EQ(Alpha("pictoFoodCheese"), cheese ? 1.0f : WineArPanelBuilder::DimmedAlpha);
        EXPECT_FLOAT_EQ(Alpha("pictoFoodWildMeat"), cheese ? 1.0f : WineArPanelBuilder::DimmedAlpha);
        EXPECT_FLOAT_EQ(Alpha("pictoFoodFish"), WineArPanelBuilder::DimmedAlpha);
    }
}

TEST_F(WineArPanelTest, TheProducerLineNeedsBothTheDomainAndItsHistory) {
    panel->Setup(MakeWine(R"("domaineLibelle": "Domaine des Essais", "histoireDomaine": "Depuis 1890.")"));
    EXPECT_EQ(panel->wineDescription->GetText(), "Domaine des Essais : Depuis 1890.");
    // The history is missing here, so the line must become empty and not keep the text of the wine
    // before.
    panel->Setup(MakeWine(R"("domaineLibelle": "Domaine des Essais")"));
    EXPECT_EQ(panel->wineDescription->GetText(), "");
}

TEST_F(WineArPanelTest, ThePictureShowsTheEmptyBottleUntilTheWinesOwnArrives) {
    panel->Setup(MakeWine(""));
    ASSERT_TRUE(panel->topRightImage->GetImage()->GetSprite());
    EXPECT_EQ(panel->topRightImage->GetImage()->GetSprite(),
              Pictos::PictosManager::Instance()->GetEmptyWineIcon());
    // Counted before the second wine is set, so that the last request can be put down to its
    // cover.
    const std::size_t sent = app.fake->Sent().size();
    panel->Setup(MakeWine(R"("cover": "bottles/7.png")"));
    app.Settle();
    ASSERT_GT(app.fake->Sent().size(), sent);
    // Only the end of the address is compared; the server part in front of it depends on the
    // settings.
    EXPECT_NE(app.fake->Sent().back().url.find("bottles/7.png"), std::string::npos);
}

TEST_F(WineArPanelTest, EachWineReplaysTheEntry) {
    // The panel starts hidden, so the test shows it itself before looking at its entry.
    panel->GetSceneObject().SetActive(true);
    auto& group = *panel->GetSceneObject().Find("Card")->GetComponent<Engine::CanvasGroup>();
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        panel->Setup(MakeWine(""));
        app.harness.Step();
        // In the second pass the alpha stands at 1 from the first, so a low value after one frame
        // proves that the fade began again.
        EXPECT_LT(group.GetAlpha(), 0.5f) << "it fades in";
        app.harness.Advance(0.5);
        EXPECT_FLOAT_EQ(group.GetAlpha(), 1.0f);
    }
}

TEST_F(WineArPanelTest, ClearingEmptiesTheTextsDimsTheMealsAndLeavesTheButtonInert) {
    panel->Setup(MakeWine(R"("millesime": "2018", "gardeTexte": "5 à 10 ans", "pictoFromage": true)"));
    panel->Clear();
    EXPECT_FALSE(panel->GetObject());
    EXPECT_EQ(panel->wineTitle->GetText(), "");
    EXPECT_EQ(panel->wineDescription->GetText(), "");
    for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(Spec(i), "") << i;
    EXPECT_FLOAT_EQ(Alpha("pictoFoodCheese"), WineArPanelBuilder::DimmedAlpha);

    // The panel is shown by hand so that its button can be pressed with no wine behind it. The
    // click must then open no sheet and leave the panel where it is.
    panel->GetSceneObject().SetActive(true);
    panel->viewMoreButton->OnClick().Invoke();
    app.Settle();
    EXPECT_FALSE(app.wineScreen->wine);
    EXPECT_TRUE(panel->GetSceneObject().IsActiveSelf());
    panel->Setup(nullptr);
    EXPECT_FALSE(panel->GetObject()) << "no wine is a clear";
}

// Cloud recognition names a label: its panel shows the wine, goes with the target, and leads to the sheet.
TEST_F(WineArPanelTest, ARecognisedLabelShowsItsPanelWhichLeadsToTheSheet) {
    // The reply is set before the label is found, because the find sends the search for this EAN.
    app.fake->Respond(Engine::Net::HttpMethod::Get, API::ApiHelpers::SearchWineByEanUrl(Ean),
                      {.body = R"([{"id": 7, "ean": ")" + std::string(Ean) +
                               R"(", "libelle": "Château des Essais", "millesime": "2019"}])"});
    ar->OnCloudTrackingFound(Ean, true);
    app.Settle();
    ASSERT_TRUE(panel->GetSceneObject().IsActiveSelf());
    EXPECT_EQ(panel->wineTitle->GetText(), "Château des Essais");
    EXPECT_EQ(Spec(0), "Millésime : 2019");

    ar->OnCloudTrackingLost();
    EXPECT_FALSE(panel->GetSceneObject().IsActiveSelf()) << "the panel goes with the target";

    // Losing the target hid the panel, so the label has to be found again before the button can be
    // used.
    ar->OnCloudTrackingFound(Ean, true);
    app.Settle();
    ASSERT_TRUE(panel->GetSceneObject().IsActiveSelf());
    panel->viewMoreButton->OnClick().Invoke();
    app.Settle();
    ASSERT_TRUE(app.wineScreen->wine);
    EXPECT_EQ(app.wineScreen->wine->GetEan(), Ean);
    EXPECT_TRUE(app.wineScreen->IsDisplay());
    // Opening the sheet also hides the panel, although the target has not been lost.
    EXPECT_FALSE(panel->GetSceneObject().IsActiveSelf());
}

} // namespace
