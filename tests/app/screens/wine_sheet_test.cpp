/*
 * Drives the wine sheet with canned HTTP answers and checks what it puts on screen. One
 * parameterised test opens a variant of the same wine per case and compares the visibility of nine
 * page blocks. The tests after it take one behaviour at a time: the similar-wines query, the match
 * from region to map, the stock indicator, the buttons, moving on to a similar wine, and a wine
 * with almost no data. Where a test needs an answer or a hook, it installs it before Open, because
 * opening the sheet is what sends the requests and binds the buttons.
 */
#include "app/api/Models/Wine.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/lists/Favorites/FavoriteButton.h"
#include "engine/core/SceneObject.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "tests/support/app/SheetFixture.h"

using Testing::SheetFixture;

namespace {

// The query an unchanged wine produces, which NamesRegionColourAndPriceBand checks separately. Its
// band 7..13 fits a price from 10 up to about 10.76, since 0.7 and 1.3 times the price are rounded
// down. A case that changes region, colour or price asks for something else and does not get the
// answer registered under this text.
const std::string Query = "region=Bordeaux&color=Rouge&prixVente[between]=7..13";
const std::string Pictures = "http://catalogue.test/media/wines/";

// The blocks of the sheet a wine may hide, by their place in the page.
struct Blocks {
    // The cases fill these by position, so the order here must stay in step with every row below.
    // In UnknownRegionWithoutDomainText, for example, the three false values in the middle are
    // domain, domainText and map, and the last one is similar.
    bool discount, rvf, comment, domain, domainText, map, medias, taste, similar;
};

struct SheetCase {
    const char* name;
    // Values are raw JSON text put in place of a field's value, so a string brings its own quotes
    // while a number, like the 0 of noteRvf, stands bare.
    SheetFixture::Changes changes;
    std::string origin;
    Blocks shown;
    // The similar-wines answer: "self" (only the wine itself), "fails" (an HTTP error) or "other".
    const char* similar = "other";
};

// WithParamInterface only adds GetParam. SheetFixture is already a test class, and TestWithParam
// would bring in a second testing::Test base.
class WineSheetBlocks : public SheetFixture, public ::testing::WithParamInterface<SheetCase> {};

} // namespace

TEST_P(WineSheetBlocks, ShowsExactlyTheBlocksTheWineFills) {
    const SheetCase& c = GetParam();
    // Built from the same changes as the wine opened below, so the answer really holds the wine on
    // display. The other wine differs by id and ean.
    const std::string self = WineJson(c.changes);
    const std::string other = WineJson({{"id", "14"}, {"ean", R"("3000000000014")"}});
    const std::string similar = std::string(c.similar);
    // Each arm spells out Response because a bare braced list cannot be an operand of the
    // conditional operator. The usual answer puts the wine itself first, so a list that forgot to
    // drop it would have two entries and the wrong one in front.
    Respond(SimilarUrl(Query),
            similar == "fails" ? Engine::Net::FakeTransport::Response{.status = 500}
            : similar == "self"
                ? Engine::Net::FakeTransport::Response{.body = "[" + self + "]"}
                : Engine::Net::FakeTransport::Response{.body = "[" + self + ", " + other + "]"});
    // Both pictures are served in every case, so when NoMediaNoVideo hides the media block the
    // reason lies in the wine's own fields.
    for (const char* file : {"7.png", "7-etiquette.png"}) Respond(Pictures + file, {.body = PngBytes()});
    auto wine = MakeWine(c.changes);
    ASSERT_TRUE(wine);
    Open(wine);

    EXPECT_TRUE(sheet->IsDisplay());
    EXPECT_EQ(sheet->GetObject(), wine);
    // Country, region and volume are joined by a bullet, and an empty part takes its separator
    // with it: with no country and no region the line is just 75cl.
    EXPECT_EQ(sheet->baselineText->GetText(), c.origin);
    const Blocks& b = c.shown;
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Summary/Top/Discount"), b.discount) << "offer";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Summary/Rvf"), b.rvf) << "critic's rating";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Comment"), b.comment) << "comment";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Domain"), b.domain) << "domain block";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Domain/Text"), b.domainText) << "domain text";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Domain/Map"), b.map) << "region map";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Medias"), b.medias) << "media";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Summary/Actions/Taste"), b.taste) << "tasting button";
    EXPECT_EQ(IsShown("Container/PageArea/Page/Content/Similar"), b.similar) << "similar wines";
    // Compared in both directions: the message has to be logged when the tasting button is hidden
    // and has to be absent when it is shown.
    EXPECT_EQ(harness.Log().Contains("All Infos Empty"), !b.taste);
    if (b.similar) {
        const auto& listed = sheet->similarWineGuiList->GetObjectList();
        // Must stop the test on a mismatch, because calling front() on an empty list is undefined.
        ASSERT_EQ(listed.size(), 1u);
        EXPECT_EQ(listed.front()->GetEan(), "3000000000014") << "the wine itself is left out";
    }
}

// Each row states only what differs from EveryBlock, and the last two also choose another
// similar-wines answer. OnlyAVolume loses the similar block as well, since without a region its
// query no longer equals Query. The names become part of the test names, so they must be unique
// and made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Wines, WineSheetBlocks,
    ::testing::Values(
        SheetCase{"EveryBlock",
                  {},
                  "France • Bordeaux • 75cl",
                  {true, true, true, true, true, true, true, true, true}},
        SheetCase{"NoPromotion",
                  {{"mecaniquePromo", R"("")"}},
                  "France • Bordeaux • 75cl",
                  {false, true, true, true, true, true, true, true, true}},
        SheetCase{"NoRating",
                  {{"noteRvf", "0"}},
                  "France • Bordeaux • 75cl",
                  {true, false, true, true, true, true, true, true, true}},
        SheetCase{"NoComment",
                  {{"commentairePepiteRvf", std::nullopt}},
                  "France • Bordeaux • 75cl",
                  {true, true, false, true, true, true, true, true, true}},
        // The map alone keeps the domain block.
        SheetCase{"NoDomainText",
                  {{"histoireDomaine", R"("")"}},
                  "France • Bordeaux • 75cl",
                  {true, true, true, true, false, true, true, true, true}},
        // A region of its own asks another similar-wines query, left unanswered here.
        SheetCase{"UnknownRegionWithoutDomainText",
                  {{"region", R"("Jura")"}, {"histoireDomaine", R"("")"}},
                  "France • Jura • 75cl",
                  {true, true, true, false, false, false, true, true, false}},
        SheetCase{"UnknownRegion",
                  {{"region", R"("Jura")"}},
                  "France • Jura • 75cl",
                  {true, true, true, true, true, false, true, true, false}},
        SheetCase{"NoMediaNoVideo",
                  {{"cover", std::nullopt}, {"images", std::nullopt}},
                  "France • Bordeaux • 75cl",
                  {true, true, true, true, true, true, false, true, true}},
        SheetCase{"NoTastingNotes",
                  {{"robe", R"("")"}, {"nez", R"("")"}, {"bouche", R"("")"}, {"temperatureService", R"("")"}},
                  "France • Bordeaux • 75cl",
                  {true, true, true, true, true, true, true, false, true}},
        SheetCase{"OnlyAVolume",
                  {{"pays", R"("")"}, {"region", R"("")"}, {"histoireDomaine", R"("")"}},
                  "75cl",
                  {true, true, true, false, false, false, true, true, false}},
        SheetCase{"SimilarRequestFails",
                  {},
                  "France • Bordeaux • 75cl",
                  {true, true, true, true, true, true, true, true, false},
                  "fails"},
        SheetCase{"OwnSimilarWine",
                  {},
                  "France • Bordeaux • 75cl",
                  {true, true, true, true, true, true, true, true, false},
                  "self"}),
    [](const auto& param) { return std::string(param.param.name); });

// The similar-wines query: region, colour (escaped) and a price band of -30 % to +30 %, rounded down.
TEST(WineSheetQuery, NamesRegionColourAndPriceBand) {
    struct Case {
        SheetFixture::Changes changes;
        std::string query;
    };
    // For a price of 19.9 the band is 13.93 to 25.87, cut to 13..25. A zero price still sends
    // 0..0, whereas an empty region or colour drops its whole parameter. Region names lose their
    // accents and get a capital on each word, and an ampersand becomes %26 so that it cannot start
    // a new parameter.
    const Case cases[] = {
        {{}, "region=Bordeaux&color=Rouge&prixVente[between]=7..13"},
        {{{"prixVente", "0"}}, "region=Bordeaux&color=Rouge&prixVente[between]=0..0"},
        {{{"region", R"("")"}, {"couleur", R"("")"}}, "prixVente[between]=7..13"},
        {{{"region", R"("Vallée du Rhône")"}, {"prixVente", "19.9"}},
         "region=Vallee+Du+Rhone&color=Rouge&prixVente[between]=13..25"},
        {{{"region", R"("Loire & Centre")"}}, "region=Loire+%26+Centre&color=Rouge&prixVente[between]=7..13"},
    };
    for (const Case& c : cases) {
        auto wine = SheetFixture::MakeWine(c.changes);
        ASSERT_TRUE(wine);
        EXPECT_EQ(Gui::Screen::MainScene::WineScreen::GetSimilarRequest(*wine), c.query);
    }
}

TEST_F(SheetFixture, ARegionMatchesTheFirstMapWhoseNameStartsWithIt) {
    auto map = [](const char* name) {
        return Engine::Sprite::FromTexture(Engine::Texture::Placeholder(name));
    };
    // The order of the entries is part of the test. Results are compared by address, so the array
    // must not change once the lookups begin.
    sheet->regionImageArray = {{"Bourgogne", map("b")},
                               {"Bordeaux Supérieur", map("bs")},
                               {"Bordeaux", map("bx")},
                               {"Alsace", nullptr}};
    // Both entries 1 and 2 start with bordeaux when case is ignored. The earlier one wins,
    // although the later one is the exact name.
    EXPECT_EQ(sheet->FindRegionImage("bordeaux"), &sheet->regionImageArray[1]);
    EXPECT_EQ(sheet->FindRegionImage("BOURGOGNE"), &sheet->regionImageArray[0]);
    EXPECT_EQ(sheet->FindRegionImage("Alsace"), nullptr) << "an entry without a picture";
    EXPECT_EQ(sheet->FindRegionImage("Jura"), nullptr);
    // An empty text is a prefix of every name, so without a rule of its own it would pick the
    // first map.
    EXPECT_EQ(sheet->FindRegionImage(""), nullptr) << "no region, no map";
}

TEST_F(SheetFixture, AStockStatusArrivingWhileShownSwitchesTheIndicator) {
    std::function<void(Managers::StockStatus)> answer;
    // Keeps the callback instead of calling it, which leaves the sheet open with no status until
    // the test decides to answer.
    API::Models::WineServices::Current().stockStatus = [&answer](const std::string&, auto callback) {
        answer = std::move(callback);
    };
    Open(MakeWine());
    // Shows that opening the sheet asked for the stock. Calling an empty std::function would
    // throw.
    ASSERT_TRUE(answer);
    const char* indicators[] = {"StockAvailable", "StockLow", "StockUnavailable", "StockShopOnly"};
    // Gathers every visible indicator, so comparing with a one-name list also proves that the
    // other three are hidden.
    auto shown = [&] {
        std::vector<std::string> on;
        for (const char* name : indicators)
            if (IsShown((std::string("Container/PageArea/Page/Content/Summary/Top/") + name).c_str()))
                on.push_back(name);
        return on;
    };
    EXPECT_TRUE(shown().empty()) << "unknown at first";
    // The first status comes through the kept callback, as a late answer would. The following ones
    // call the sheet directly and must replace the indicator, not add to it.
    answer(Managers::StockStatus::LowStok);
    EXPECT_EQ(shown(), std::vector<std::string>{"StockLow"});
    sheet->SwitchToStockStatus(Managers::StockStatus::ShopOnly);
    EXPECT_EQ(shown(), std::vector<std::string>{"StockShopOnly"});
    sheet->SwitchToStockStatus(Managers::StockStatus::Unknown);
    EXPECT_TRUE(shown().empty());
}

// Counts the calls that reach each hook. If the second Open added its handlers to the first ones,
// the counts would double to 4, 2 and 4. Ratings reach 2 because the rating button and the simple
// rate button share one hook.
TEST_F(SheetFixture, ButtonsGoToTheListHooks) {
    int carts = 0, favourites = 0, ratings = 0;
    Cart::CartActions::Current().addWineObjectToCart = [&](const auto&) { ++carts; };
    Favorites::FavoritesActions::Current().onFavoriteButtonClick = [&](const auto&) { ++favourites; };
    Rating::RatingActions::Current().displayRatingScreen = [&](const auto&) { ++ratings; };
    auto wine = MakeWine();
    Open(wine);
    Open(wine); // a refresh binds each button once
    sheet->cartButton->OnClick().Invoke();
    sheet->cartButton->OnClick().Invoke();
    sheet->favoritesButton->onClick.Invoke();
    sheet->ratingButton->onClick.Invoke();
    sheet->simpleRateButton->OnClick().Invoke();
    EXPECT_EQ(carts, 2) << "one bottle a click";
    EXPECT_EQ(favourites, 1);
    EXPECT_EQ(ratings, 2);
}

TEST_F(SheetFixture, ASimilarWineOpensInPlaceAndHidingReportsItsOwnTime) {
    // A different region makes the change visible in both the baseline and the map.
    const std::string other =
        WineJson({{"id", "14"}, {"ean", R"("3000000000014")"}, {"region", R"("Jura")"}});
    Respond(SimilarUrl(Query), {.body = "[" + other + "]"});
    std::vector<std::string> closed;
    // The event is static and outlives the test, while the handler refers to the local list. The
    // sheet serves as the key by which RemoveAll takes the handler off at the end.
    Gui::Screen::MainScene::WineScreen::OnCloseProductScreen().Add(
        *sheet, [&](auto start, auto end, std::string ean) {
            EXPECT_LE(start, end);
            closed.push_back(ean);
        });
    Open(MakeWine());
    ASSERT_EQ(sheet->similarWineGuiList->GetObjectList().size(), 1u);
    sheet->similarWineGuiList->OnClickItem(sheet->similarWineGuiList->GetObjectList().front());
    Settle(8);
    EXPECT_EQ(sheet->GetObject()->GetEan(), "3000000000014");
    EXPECT_EQ(sheet->baselineText->GetText(), "France • Jura • 75cl");
    EXPECT_FALSE(IsShown("Container/PageArea/Page/Content/Domain/Map"));
    sheet->Display(false);
    harness.Advance(1);
    // One entry only: replacing the first wine in place reports no closing for it, and hiding the
    // sheet reports the wine shown at that moment.
    EXPECT_EQ(closed, std::vector<std::string>{"3000000000014"});
    Gui::Screen::MainScene::WineScreen::OnCloseProductScreen().RemoveAll(*sheet);
}

TEST_F(SheetFixture, AWineWithMissingFieldsShowsAnEmptySheet) {
    // A missing price counts as 0, and the absent region and colour leave the query with the price
    // band alone.
    Respond(SimilarUrl("prixVente[between]=0..0"), {.body = "[]"});
    // Goes through the search-result parser with nothing but an id, so every other field is truly
    // absent and not merely emptied.
    auto wine = Managers::WineManager::ParsedSearchWineResult(R"([{"id": 3}])");
    ASSERT_EQ(wine.size(), 1u);
    Open(wine.front());
    EXPECT_TRUE(sheet->IsDisplay());
    EXPECT_EQ(sheet->baselineText->GetText(), "");
    for (const char* block :
         {"Comment", "Domain", "Medias", "Similar", "Summary/Rvf", "Summary/Actions/Taste"})
        EXPECT_FALSE(IsShown((std::string("Container/PageArea/Page/Content/") + block).c_str())) << block;
    sheet->Clear();
    EXPECT_EQ(sheet->titleText->GetText(), "");
    EXPECT_FALSE(sheet->favoritesButton->IsOn());
}
