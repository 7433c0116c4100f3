/*
 * Shows the tasting sheet for a wine with a few fields changed, then checks which blocks are
 * visible, where the two gauges stand and which meals are highlighted. A single parameterised test
 * does all the checks, and each row of the table at the end supplies the changes and the expected
 * outcome. The wine goes through the same display call in every row, so a new situation needs only
 * a new row.
 */
#include "app/api/Pictos/MealPicto.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "tests/support/app/SheetFixture.h"

using Testing::SheetFixture;

namespace {

// The rows fill this struct by position, so a field added or moved here shifts the values of each
// row below.
struct TastingCase {
    const char* name;
    // Pairs a field of the wine with its new value as raw JSON text: R"("")" is an empty JSON
    // string, while std::nullopt gives no value at all. An empty list keeps the fixture's standard
    // wine.
    SheetFixture::Changes changes;
    bool temperature, dress, nose, mouth, pairing, structure, arome;
    // Gauge positions from 0 to 1, compared only when the matching block is expected to show.
    float structureValue, aromeValue;
    // Keys of the meals expected at full opacity; the others must be faded.
    std::vector<std::string> opaqueMeals;
};

// SheetFixture is already a GoogleTest fixture, so only the parameter interface is added to it.
class TastingSheetBlocks : public SheetFixture, public ::testing::WithParamInterface<TastingCase> {};

} // namespace

TEST_P(TastingSheetBlocks, ShowsTheNotesGaugesAndMealsOfTheWine) {
    const TastingCase& c = GetParam();
    wines->DisplayTasteScreen(MakeWine(c.changes));
    Settle();
    EXPECT_TRUE(tasting->IsDisplay());
    // The text is checked through its whole chain of parents, so a hidden parent counts as hidden
    // too. The checks that follow read only the container's own flag.
    EXPECT_EQ(tasting->temperatureText->GetSceneObject().IsActiveInHierarchy(), c.temperature);
    EXPECT_EQ(tasting->dressContainer->IsActiveSelf(), c.dress);
    EXPECT_EQ(tasting->noseContainer->IsActiveSelf(), c.nose);
    EXPECT_EQ(tasting->mouthContainer->IsActiveSelf(), c.mouth);
    EXPECT_EQ(tasting->pairingContainer->IsActiveSelf(), c.pairing);
    EXPECT_EQ(tasting->structureContainer->IsActiveSelf(), c.structure);
    EXPECT_EQ(tasting->aromeContainer->IsActiveSelf(), c.arome);
    // With the block hidden the slider's position has no meaning, so the zeros in the NoMarks row
    // are never compared.
    if (c.structure) {
        EXPECT_FLOAT_EQ(tasting->structureSlider->GetValue(), c.structureValue);
    }
    if (c.arome) {
        EXPECT_FLOAT_EQ(tasting->expressionSlider->GetValue(), c.aromeValue);
    }
    // An exact count catches a row of meals filled twice as well as a missing one, and it keeps
    // the loop below from passing on an empty list.
    ASSERT_EQ(tasting->GetMealPictos().size(), 11u) << "every meal of the row, once";
    for (const Pictos::MealPicto* picto : tasting->GetMealPictos()) {
        // Each picture is checked in both directions: a listed key must have alpha 1 and any other
        // 0.25. In the NoMeal row the list is empty, so all eleven must be faded.
        const bool opaque =
            std::find(c.opaqueMeals.begin(), c.opaqueMeals.end(), picto->key) != c.opaqueMeals.end();
        EXPECT_FLOAT_EQ(picto->GetComponent<Engine::Image>()->GetColor().a, opaque ? 1.0f : 0.25f)
            << picto->key;
    }
}

// A gauge shows the mark divided by five: FullMarks turns 5 into 1.0 and 1 into 0.2. A mark of 0
// and a missing mark both hide the block, as NoMarks shows with one of each. NoMeal turns off the
// fish and cheese of the standard wine, which hides the pairing block, and its empty nose and
// mouth texts hide theirs. The row names become part of the test names, so they must be unique and
// hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Wines, TastingSheetBlocks,
                         ::testing::Values(TastingCase{"FishAndCheese",
                                                       {},
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       0.6f,
                                                       0.8f,
                                                       {"pictoFoodFish", "pictoFoodCheese"}},
                                           TastingCase{"NoTemperatureNoRobe",
                                                       {{"temperatureService", R"("")"}, {"robe", R"("")"}},
                                                       false,
                                                       false,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       0.6f,
                                                       0.8f,
                                                       {"pictoFoodFish", "pictoFoodCheese"}},
                                           TastingCase{"NoMarks",
                                                       {{"noteStructure", "0"}, {"noteAromes", std::nullopt}},
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       false,
                                                       false,
                                                       0,
                                                       0,
                                                       {"pictoFoodFish", "pictoFoodCheese"}},
                                           TastingCase{"FullMarks",
                                                       {{"noteStructure", "5"}, {"noteAromes", "1"}},
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       true,
                                                       1.0f,
                                                       0.2f,
                                                       {"pictoFoodFish", "pictoFoodCheese"}},
                                           TastingCase{"NoMeal",
                                                       {{"pictoPoisson", "false"},
                                                        {"pictoFromage", "false"},
                                                        {"nez", R"("")"},
                                                        {"bouche", R"("")"}},
                                                       true,
                                                       true,
                                                       false,
                                                       false,
                                                       false,
                                                       true,
                                                       true,
                                                       0.6f,
                                                       0.8f,
                                                       {}}),
                         [](const auto& param) { return std::string(param.param.name); });
