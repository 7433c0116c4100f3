/*
 * Exercises a wine panel from its JSON record to the tap on it. A record is parsed first, its
 * prefabType picks a template from the look, and Setup hands the new panel the look, the record
 * and a delay before it shows. The look is also the reference the tests compare against, since it
 * resolves background, region and accord names to materials. The results are read after frames
 * have run, because a panel may go away or appear only then. Taps go through the pointer router
 * and end as EANs in the host's list.
 */
#include "app/arcontent/Panels/ArWineDisplay.h"
#include "app/arcontent/Panels/DisplayReferences.h"
#include "app/arcontent/Panels/WineClickHandler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/WorldText.h"
#include "engine/strings/Culture.h"
#include "engine/ui/PointerRouter.h"
#include "tests/app/arcontent/ArContentFixture.h"
#include "tests/support/engine/FrenchCulture.h"

#include <gtest/gtest.h>

namespace {

using Data = ArWineDisplay::ArDisplayData;

TEST(ArDisplayData, ReadsTheRecordAndKeepsDefaultsForWhatIsAbsent) {
    const auto data = Data::FromJson(
        R"({"ean": "3401234567890", "position": {"x": 150, "y": -20, "z": 0}, "prefabType": 1,
            "background": "Creme", "wineMark": 1.5, "winePrice": "24,90 €", "accord": "pictoFoodCheese",
            "region": "Bordeaux", "garde": "5 à 8 ans", "unknown": true})");
    ASSERT_TRUE(data);
    EXPECT_EQ(data->ean, "3401234567890");
    EXPECT_EQ(data->position.x, 150);
    EXPECT_EQ(data->position.y, -20);
    EXPECT_EQ(data->prefabType, 1);
    EXPECT_FLOAT_EQ(data->wineMark, 1.5f);
    EXPECT_EQ(data->garde, "5 à 8 ans");

    // A position of the wrong type is passed over like an absent one: the string "here" leaves x
    // at 0 and the record is still accepted.
    const auto sparse = Data::FromJson(R"({"ean": "1", "position": "here"})");
    ASSERT_TRUE(sparse);
    EXPECT_EQ(sparse->position.x, 0);
    EXPECT_EQ(sparse->prefabType, 0);
    EXPECT_TRUE(sparse->winePrice.empty());
    // Only a JSON object makes a record. A valid array and text that does not parse both give an
    // empty result, not a record full of defaults.
    EXPECT_FALSE(Data::FromJson("[1, 2]"));
    EXPECT_FALSE(Data::FromJson("{broken"));
}

TEST(DisplayReferencesTest, LooksNamesUpExactlyWithTheRegionDefault) {
    DisplayReferences refs;
    auto bordeaux = std::make_shared<Engine::Material>(), blank = std::make_shared<Engine::Material>();
    refs.regionDisplays = {{"Bordeaux", bordeaux}};
    refs.defaultRegionMaterial = blank;
    refs.accordDisplays = {{"pictoFoodFish", bordeaux}};
    refs.templateTypes = {Engine::Template("A", [](Engine::SceneObject&) {})};
    EXPECT_EQ(refs.GetMaterialForRegion("Bordeaux"), bordeaux);
    // A region that is not found falls back to the default material, while an accord or a
    // background that is not found gives null, so callers must be ready for null from those two.
    EXPECT_EQ(refs.GetMaterialForRegion("bordeaux"), blank) << "case counts";
    EXPECT_EQ(refs.GetMaterialForAccord("pictoFoodFish"), bordeaux);
    // A name must match whole: "Fish" does not find "pictoFoodFish".
    EXPECT_EQ(refs.GetMaterialForAccord("Fish"), nullptr);
    EXPECT_EQ(refs.GetBackgroundMaterial("Creme"), nullptr);
    // With one template registered, 0 is the sole valid index. 1 is just past the end and -1 just
    // before the start, and both give null instead of reading outside the list.
    EXPECT_NE(refs.GetTemplateType(0), nullptr);
    EXPECT_EQ(refs.GetTemplateType(1), nullptr);
    EXPECT_EQ(refs.GetTemplateType(-1), nullptr);
}

struct WinePanelTest : Testing::ArContentFixture {
    Testing::FrenchCulture french;

    // A panel made from the look's template, set up from the record, and a frame run.
    ArWineDisplay* Panel(const std::string& json, float timeToDisplay = 0) {
        ArWineDisplay* panel = SetUpPanel(json, timeToDisplay);
        harness.Step();
        return panel;
    }
    // Stops before the first frame, for a test that needs to take hold of the panel while it still
    // exists.
    ArWineDisplay* SetUpPanel(const std::string& json, float timeToDisplay = 0) {
        const auto data = Data::FromJson(json);
        EXPECT_TRUE(data);
        const auto* panelTemplate = look->GetTemplateType(data->prefabType);
        EXPECT_NE(panelTemplate, nullptr);
        auto* panel = Engine::Instantiate(*panelTemplate)->GetComponent<ArWineDisplay>();
        panel->Setup(look.get(), *data, timeToDisplay);
        return panel;
    }
};

TEST_F(WinePanelTest, StandsWhereItsRecordSaysAndComesBackThere) {
    auto* panel = Panel(R"({"ean": "1", "position": {"x": 150, "y": -20, "z": 0}, "winePrice": "9 €"})");
    // Record positions are in hundredths of a scene unit: x 150 becomes 1.5 and y -20 becomes
    // -0.2.
    const Engine::Vector3 at = panel->GetTransform().GetPosition();
    EXPECT_FLOAT_EQ(at.x, 1.5f);
    EXPECT_FLOAT_EQ(at.y, -0.2f);
    EXPECT_FLOAT_EQ(at.z, 0.0f);
    // Moved well away first, so that the 1.5 read afterwards can come only from ResetPosition.
    panel->GetTransform().SetPosition({3, 3, 3});
    panel->ResetPosition();
    EXPECT_FLOAT_EQ(panel->GetTransform().GetPosition().x, 1.5f);
}

TEST_F(WinePanelTest, ShowsTheMarkAboveOneAndThePriceOtherwise) {
    struct Case {
        float mark;
        bool markShown;
        // The text expected on whichever of the two labels is shown for this mark.
        std::string text;
    } cases[] = {{0, false, "24,90 €"}, {1, false, "24,90 €"}, {1.5f, true, "1,5"}, {16.5f, true, "16,5"}};
    // The limit itself belongs to the price: a mark of exactly 1 still shows "24,90 €", and 1.5 is
    // shown as a mark. The JSON gets six decimals from std::to_string, so "1,5" proves that the
    // panel formats the number itself, with a decimal comma and no trailing zeros.
    for (const Case& c : cases) {
        auto* panel =
            Panel(R"({"ean": "1", "winePrice": "24,90 €", "wineMark": )" + std::to_string(c.mark) + "}");
        EXPECT_EQ(panel->markContainer->IsActiveSelf(), c.markShown) << c.mark;
        EXPECT_EQ(panel->priceText->GetSceneObject().IsActiveSelf(), !c.markShown) << c.mark;
        EXPECT_EQ((c.markShown ? panel->markText : panel->priceText)->GetText(), c.text) << c.mark;
        EXPECT_NE((c.markShown ? panel->markText : panel->priceText)->GetPicture(), nullptr) << "drawn";
    }
}

TEST_F(WinePanelTest, AWineWithoutPriceTextGetsNoPanel) {
    // The weak reference is taken between Setup and the first frame, since the panel is gone once
    // that frame has run. The mark of 4 would be high enough to show, yet the empty price text
    // alone decides.
    Engine::WeakRef<ArWineDisplay> ref(SetUpPanel(R"({"ean": "1", "winePrice": "", "wineMark": 4})"));
    harness.Step();
    EXPECT_FALSE(ref) << "destroyed";
}

TEST_F(WinePanelTest, MaterialsComeByNameWithTheBlankMapForAnUnknownRegion) {
    auto* known = Panel(R"({"ean": "1", "winePrice": "9 €", "background": "Sable", "region": "Bordeaux",
                           "accord": "pictoFoodCheese", "garde": "3 ans"})");
    EXPECT_EQ(known->backgroundMeshRenderer->GetMaterial(), look->GetBackgroundMaterial("Sable"));
    EXPECT_EQ(known->mapMeshRenderer->GetMaterial(), look->GetMaterialForRegion("Bordeaux"));
    // An unknown region would also pass the comparison above, because both sides would be the
    // default material. This shows that Bordeaux has a map of its own.
    EXPECT_NE(known->mapMeshRenderer->GetMaterial(), look->defaultRegionMaterial);
    EXPECT_EQ(known->accordMeshRenderer->GetMaterial(), look->GetMaterialForAccord("pictoFoodCheese"));
    // For the same reason: two null materials would compare equal above.
    EXPECT_NE(known->accordMeshRenderer->GetMaterial(), nullptr);
    EXPECT_EQ(known->gardeText->GetText(), "3 ans");

    auto* unknown = Panel(R"({"ean": "1", "winePrice": "9 €", "background": "Pourpre", "region": "Jura",
                             "accord": "pictoFoodPizza"})");
    // The three lookups end differently for unknown names: the background stays without a
    // material, the region gets the default map, and the accord has no material and its object is
    // switched off.
    EXPECT_EQ(unknown->backgroundMeshRenderer->GetMaterial(), nullptr);
    EXPECT_EQ(unknown->mapMeshRenderer->GetMaterial(), look->defaultRegionMaterial);
    EXPECT_EQ(unknown->accordMeshRenderer->GetMaterial(), nullptr);
    EXPECT_FALSE(unknown->accordMeshRenderer->GetSceneObject().IsActiveSelf()) << "nor its caption";
    EXPECT_TRUE(known->accordMeshRenderer->GetSceneObject().IsActiveSelf());

    // prefabType 1 selects the look's second template, so Setup must cope with a null map renderer
    // even though the record names a region.
    auto* compact = Panel(R"({"ean": "1", "prefabType": 1, "winePrice": "9 €", "region": "Bordeaux"})");
    EXPECT_EQ(compact->mapMeshRenderer, nullptr) << "the compact panel has no map, and needs none";
}

TEST_F(WinePanelTest, PanelsAfterTheFirstWaitTheirTurn) {
    auto* first = Panel(R"({"ean": "1", "winePrice": "9 €"})", 0);
    auto* third = Panel(R"({"ean": "3", "winePrice": "9 €"})", 0.2f);
    // The wait is visible on the panel's first child, not on the panel object itself.
    EXPECT_TRUE(first->GetSceneObject().GetChild(0).IsActiveSelf());
    EXPECT_FALSE(third->GetSceneObject().GetChild(0).IsActiveSelf());
    // Halfway through the 0.2 s delay. The next advance brings the total to 0.25 s, past its end.
    harness.Advance(0.1);
    EXPECT_FALSE(third->GetSceneObject().GetChild(0).IsActiveSelf());
    harness.Advance(0.15);
    EXPECT_TRUE(third->GetSceneObject().GetChild(0).IsActiveSelf());
}

TEST_F(WinePanelTest, ATapOnAPanelPassesItsWineToTheScanner) {
    auto* panel = Panel(R"({"ean": "3401234567890", "winePrice": "9 €"})");
    ui.ClickAt(Centre);
    // Comparing the whole list also proves that one tap is reported once.
    EXPECT_EQ(host->tappedEans, (std::vector<std::string>{"3401234567890"}));
    EXPECT_TRUE(harness.Log().Contains("clicked on 3401234567890"));

    // Disabled, the panel's tap handler lets the tap go.
    for (auto* handler : panel->GetSceneObject().GetComponentsInChildren<WineClickHandler>())
        handler->SetEnabled(false);
    ui.ClickAt(Centre);
    EXPECT_EQ(host->tappedEans.size(), 1u);
    // A press that leaves the panel before the release is no tap.
    for (auto* handler : panel->GetSceneObject().GetComponentsInChildren<WineClickHandler>())
        handler->SetEnabled(true);
    // The handlers are enabled again by now, so only the place of the release can keep this from
    // being a tap. The frame in between keeps press and release apart.
    Engine::PointerRouter::Current().PointerDown(0, Centre);
    harness.Step();
    Engine::PointerRouter::Current().PointerUp(0, {10, 10});
    harness.Step();
    EXPECT_EQ(host->tappedEans.size(), 1u);
}

} // namespace
