/*
 * Builds Wine records from short JSON texts and checks what their getters, fields and picto lists
 * give back. The server root, the shop address and the culture are process-wide, so the fixture
 * sets them before a test makes its first Wine, and afterwards empties the settings and the
 * service hooks. Most behaviour is covered by one table of JSON and check pairs. The later tests
 * take what a single row can't show: text ownership, the JSON written back, late stock answers,
 * listeners and the hooks behind favourites and ratings.
 */
#include "app/api/Models/Wine.h"
#include "app/api/Models/WineServices.h"
#include "app/core/Static/AppData.h"
#include "engine/strings/Culture.h"

#include <gtest/gtest.h>

#include <functional>
#include <type_traits>

namespace {

using API::Models::Wine;
using Managers::StockStatus;

// Copies the views, not their characters, into a vector, because a span has no == to compare with.
// The result is good only while the record that owns the texts lives.
std::vector<std::string_view> Keys(std::span<const std::string_view> list) {
    return {list.begin(), list.end()};
}

// A record's texts and lists can be read and copied, but only the record points them: nothing outside can
// make one from other text or point a field elsewhere.
using WineText = decltype(API::Models::Wine::ean);
using WineTextList = decltype(API::Models::Wine::videosPath);
// These checks run at compile time, so loosening the field types stops the build instead of
// failing a test run.
static_assert(std::is_convertible_v<WineText, std::string_view>);
static_assert(!std::is_constructible_v<WineText, std::string_view>);
static_assert(!std::is_assignable_v<WineText&, std::string_view>);
// Even a field of the same type is refused on the right-hand side: assigning it would leave one
// record pointing at text that another one keeps.
static_assert(!std::is_assignable_v<WineText&, const WineText&>);
static_assert(!std::is_constructible_v<WineTextList, std::span<const std::string_view>>);
static_assert(!std::is_assignable_v<WineTextList&, const WineTextList&>);

struct WineTest : ::testing::Test {
    void SetUp() override {
        Static::AppSettings settings;
        settings.ServerBasePath = "https://media.test/";
        settings.ReservationSiteUrl = "https://shop.test/";
        Static::AppData::SetSettings(settings);
        Engine::Strings::Culture::SetCurrent(Engine::Strings::Culture::French());
    }
    // Hooks set by a test may hold references to its local variables, which are gone by now.
    // Emptying the services keeps a later test from calling into them.
    void TearDown() override {
        Static::AppData::SetSettings({});
        API::Models::WineServices::Current() = {};
    }
};

// One row of the table. std::function lets lambdas of different types share one array, and name is
// what a failure message shows.
struct Case {
    const char* name;
    const char* json;
    std::function<void(Wine&)> check;
};

// Each row gets a fresh Wine, so rows don't depend on each other and a new one can go anywhere. A
// row states just the keys it needs; the rest count as missing.
TEST_F(WineTest, ResourcesBecomeRecords) {
    const Case cases[] = {
        {"red label words removed", R"({"libelle": "Vin Rouge Château Lafleur"})",
         [](Wine& w) { EXPECT_EQ(w.GetDisplayName(), "Château Lafleur"); }},
        {"white and rosé words removed anywhere", R"({"libelle": "Domaine X Vin Blanc Sec Vin Rosé Léger"})",
         [](Wine& w) { EXPECT_EQ(w.GetDisplayName(), "Domaine X Sec Léger"); }},
        {"keeping level 2 without text", R"({"niveauGarde": 2, "gardeTexte": ""})",
         [](Wine& w) { EXPECT_EQ(w.GetGarde(), "2 à 5 ans"); }},
        {"keeping level 4", R"({"niveauGarde": 4})", [](Wine& w) { EXPECT_EQ(w.GetGarde(), ""); }},
        {"keeping text wins", R"({"niveauGarde": 1, "gardeTexte": "à boire"})",
         [](Wine& w) { EXPECT_EQ(w.GetGarde(), "à boire"); }},
        {"silver medal in both lists", R"({"pictoMedailles": true, "medailles": "Médaille d'Argent Paris"})",
         [](Wine& w) {
             EXPECT_EQ(Keys(w.pictosCategoryList), (std::vector<std::string_view>{"MedalSilver"}));
             EXPECT_EQ(Keys(w.pictosThumbnailsList), (std::vector<std::string_view>{"MedalSilver"}));
         }},
        {"gold wins over silver and bronze",
         R"({"pictoMedailles": true, "medailles": "Bronze, Argent et Or"})",
         [](Wine& w) {
             // All three medals are named and gold comes last in the text, so the choice goes by
             // rank, not by position, and a single key remains.
             EXPECT_EQ(Keys(w.pictosThumbnailsList), (std::vector<std::string_view>{"MedalGold"}));
         }},
        {"medal words are case-sensitive", R"({"pictoMedailles": true, "medailles": "médaille d'or"})",
         [](Wine& w) { EXPECT_TRUE(w.pictosThumbnailsList.empty()); }},
        {"medal text ignored without the flag", R"({"medailles": "Médaille d'Or"})",
         [](Wine& w) { EXPECT_TRUE(w.pictosCategoryList.empty()); }},
        {"organic in France", R"({"pictoBio": true, "pays": "FRANCE France"})",
         [](Wine& w) { EXPECT_EQ(Keys(w.pictosThumbnailsList), (std::vector<std::string_view>{"BioFR"})); }},
        {"organic elsewhere", R"({"pictoBio": true, "pays": "Italie"})",
         [](Wine& w) { EXPECT_EQ(Keys(w.pictosCategoryList), (std::vector<std::string_view>{"Bio"})); }},
        {"sold by six in any case", R"({"conditionnement": "Carton PAR 6 bouteilles"})",
         [](Wine& w) {
             // "PAR 6" in capitals still matches, unlike the medal words, where "or" in small
             // letters finds nothing.
             EXPECT_TRUE(w.sellBy6);
             EXPECT_EQ(Keys(w.pictosCategoryList), (std::vector<std::string_view>{"sellBy6"}));
         }},
        {"sold by six told apart from the bottle",
         R"({"conditionnement": "Bouteille 75 cl", "colisage": "vendu par 6"})",
         [](Wine& w) {
             // The six is found in colisage, while the volume still shows the conditionnement text
             // unchanged.
             EXPECT_TRUE(w.sellBy6);
             EXPECT_EQ(w.GetVolume(), "Bouteille 75 cl");
         }},
        {"a sale unit without six", R"({"conditionnement": "Bouteille 75 cl", "colisage": "vendu par 12"})",
         [](Wine& w) { EXPECT_FALSE(w.sellBy6); }},
        {"category order",
         R"({"pictoGuideHachette": true, "pictoCoupDeCoeurHachette": true, "pictoMedailles": true,
            "medailles": "Or", "pictoBio": true, "pays": "France", "valcresse": true, "pictoVigneronIndependant": true,
            "pictoHve3": true, "pictoNuvel": true, "conditionnement": "par 6"})",
         [](Wine& w) {
             // Comparing vectors checks the order as well as the content, so a new picto must be
             // given its place here.
             EXPECT_EQ(Keys(w.pictosCategoryList),
                       (std::vector<std::string_view>{"pictoHachette", "pictoCoupDeCoeur", "MedalGold",
                                                      "BioFR", "pictoValcresse", "isVigneronInde", "isHve3",
                                                      "pictoNuvel", "sellBy6"}));
             // Of the nine category keys, just the medal and the organic one are repeated in the
             // thumbnails.
             EXPECT_EQ(Keys(w.pictosThumbnailsList), (std::vector<std::string_view>{"MedalGold", "BioFR"}));
         }},
        {"every meal", R"({"pictoAperitif": true, "pictoBarbecue": true, "pictoViandeRouge": true,
            "pictoFromage": true, "pictoVolaille": true, "pictoPoisson": true, "pictoCrustace": true,
            "pictoDessert": true, "pictoCharcuterie": true, "pictoGibier": true, "pictoVegan": true})",
         [](Wine& w) {
             EXPECT_EQ(w.GetMealPictos(),
                       (std::vector<std::string>{
                           "pictoFoodAperitif", "pictoFoodBarbecue", "pictoFoodRedMeat", "pictoFoodCheese",
                           "pictoFoodWhiteMeat", "pictoFoodFish", "pictoFoodCrustacean", "pictoFoodDessert",
                           "pictoFoodDeliMeat", "pictoFoodWildMeat", "pictoFoodVegetable"}));
         }},
        {"meal order", R"({"pictoVegan": true, "pictoAperitif": true, "pictoFromage": true})",
         [](Wine& w) {
             // The JSON names vegan first, yet its picto comes last: the order is the record's
             // own, not that of the keys.
             EXPECT_EQ(w.GetMealPictos(), (std::vector<std::string>{"pictoFoodAperitif", "pictoFoodCheese",
                                                                    "pictoFoodVegetable"}));
         }},
        {"fair wine: cover as only media image", R"({"idVantor": "ZEV21-0042", "cover": "c/1.png"})",
         [](Wine& w) {
             // The id is "ZEV21-0042", so a longer id that begins with ZEV21 still counts as a
             // fair wine. With no images given, its cover stands in as the media image.
             EXPECT_EQ(w.GetImagePath(), "https://media.test/c/1.png");
             EXPECT_EQ(w.GetMediaImage(), (std::vector<std::string>{"https://media.test/c/1.png"}));
         }},
        {"other wine: no media image", R"({"idVantor": "AUTRE", "cover": "c/1.png"})",
         [](Wine& w) { EXPECT_TRUE(w.GetMediaImage().empty()); }},
        {"media paths lose their quotes", R"({"videos": ["v/1.mp4", 7], "images": ["i/1.png"]})",
         [](Wine& w) {
             EXPECT_EQ(w.GetVideo(), "https://media.test/v/1.mp4");
             // A number in the list is kept as its digits, so 7 becomes a path after the root
             // instead of being dropped and shifting the later items.
             EXPECT_EQ(w.videosPath[1], "https://media.test/7");
             // This wine has no idVantor, so listed images are shown for other wines too; it is
             // the cover fallback that needs a fair wine.
             EXPECT_EQ(w.GetMediaImage(), (std::vector<std::string>{"https://media.test/i/1.png"}));
         }},
        {"French numbers", R"({"alcool": 12.5, "prixVente": 1234.5, "noteRvf": 16.5})",
         [](Wine& w) {
             EXPECT_EQ(w.GetAlcoholLevel(), "12,5°");
             // The thousands are parted by a no-break space, U+00A0, and two decimals are written:
             // 1234.5 gives 1, the space, then 234,50. An ordinary space would not compare equal.
             EXPECT_EQ(w.GetPrice(), "1\u00a0234,50");
             EXPECT_EQ(w.GetRvfRateString(), "16,5/20");
         }},
        {"numbers sent as text", R"({"alcool": "13.5", "prixVente": "9.9", "niveauGarde": "3"})",
         [](Wine& w) {
             // Numbers sent as text are read with a decimal point although the culture is French;
             // the comma appears when they are shown, so "13.5" becomes "13,5°".
             EXPECT_EQ(w.GetAlcoholLevel(), "13,5°");
             EXPECT_EQ(w.GetPrice(), "9,90");
             EXPECT_EQ(w.GetGarde(), "5 à 10 ans");
         }},
        {"missing alcohol", R"({})", [](Wine& w) { EXPECT_EQ(w.GetAlcoholLevel(), "0°"); }},
        {"nulls give empty values", R"({"id": null, "libelle": null, "pictoBio": null})",
         [](Wine& w) {
             // A null acts like a missing key: zero, empty text or false, according to the field.
             EXPECT_EQ(w.GetId(), 0);
             EXPECT_EQ(w.GetDisplayName(), "");
             EXPECT_FALSE(w.isBio);
         }},
        {"œ becomes oe", R"({"libelle": "Cœur de cuvée"})",
         [](Wine& w) { EXPECT_EQ(w.designation, "Coeur de cuvée"); }},
        {"country and region title-cased", R"({"pays": "FRANCE", "region": "CÔTES-DU-RHÔNE"})",
         [](Wine& w) {
             EXPECT_EQ(w.GetCountry(), "France");
             // Capitals restart after each hyphen and accented letters are lowered too, so the
             // case change has to work on more than ASCII.
             EXPECT_EQ(w.GetRegion(), "Côtes-Du-Rhône");
         }},
        {"year parsing", R"({"millesime": 2019})", [](Wine& w) { EXPECT_EQ(w.GetYear(), 2019); }},
        {"year not a number", R"({"millesime": "NM"})", [](Wine& w) { EXPECT_EQ(w.GetYear(), -1); }},
        {"comment, domain, discount, url",
         R"({"id": 77, "idVantor": "ZEV21", "commentairePepiteRvf": "Superbe", "domaineLibelle": "Dom",
            "histoireDomaine": "Depuis 1900", "mecaniquePromo": "-20%"})",
         [](Wine& w) {
             // The quotation marks are added by the getter; the resource holds the bare word.
             EXPECT_EQ(w.GetRvfComment(), "\"Superbe\"");
             EXPECT_EQ(w.GetDomainDescription(), "Dom : Depuis 1900");
             EXPECT_EQ(w.GetDiscount(), "-20%");
             // The address is the shop's root followed by the record's id, here 77.
             EXPECT_EQ(w.GetUrl(), "https://shop.test/77");
             EXPECT_TRUE(w.ShouldDisplayPrice());
         }},
        {"discount only for fair wines", R"({"mecaniquePromo": "-20%"})",
         [](Wine& w) { EXPECT_EQ(w.GetDiscount(), ""); }},
        {"not valid JSON", "{ truncated", [](Wine& w) { EXPECT_EQ(w.GetId(), 0); }},
    };
    for (const Case& c : cases) {
        // EXPECT failures don't stop the loop, so the trace is what tells which row a message
        // belongs to.
        SCOPED_TRACE(c.name);
        // The constructor must not throw on broken input: the truncated row expects an empty
        // record with id 0.
        Wine wine(c.json);
        c.check(wine);
    }
}

// The record keeps its own copy of every text: the text it was read from may go, and its keys may come in any
// order, unknown or repeated.
TEST_F(WineTest, TextsOutliveTheirSourceInAnyKeyOrder) {
    auto source = std::make_unique<std::string>(
        R"({"images": ["i/\"q\".png", "i/2.png"], "cover": "c.png", "inconnu": "x", "libelle": "Premier",)"
        R"( "ean": 3760001234567, "libelle": "Second", "pays": "France", "pictoBio": true, "idVantor": "ZEV21"})");
    Wine wine(*source);
    // Freed memory often still holds its old characters. Overwriting them first makes a field that
    // still points at the source show up as '#' instead of passing by luck.
    std::fill(source->begin(), source->end(), '#');
    source.reset();
    EXPECT_EQ(wine.designation, "Premier") << "the first of a repeated key wins";
    EXPECT_EQ(wine.GetEan(), "3760001234567") << "a number where a text is expected";
    EXPECT_EQ(wine.GetImagePath(), "https://media.test/c.png");
    // Quotes are taken out of the value as JSON writes it, so the backslash of each escaped quote
    // stays: i/\"q\".png is kept as i/\q\.png.
    EXPECT_EQ(wine.GetMediaImage(),
              (std::vector<std::string>{"https://media.test/i/\\q\\.png", "https://media.test/i/2.png"}));
    // Here pays comes before pictoBio, the reverse of the table's row, and the French organic key
    // is still found.
    EXPECT_EQ(Keys(wine.pictosThumbnailsList), (std::vector<std::string_view>{"BioFR"}));
    EXPECT_EQ(wine.GetCountry(), "France");
}

// "œ" is written "oe" in every text read from the resource, never in the server's root put before a path.
TEST_F(WineTest, OeLigatureBecomesLettersInTheResourceTextsOnly) {
    // The settings must be in place before the Wine is built, since the paths are expected to
    // carry the root in force at that moment.
    const auto read = [](const std::string& base) {
        Static::AppSettings settings;
        settings.ServerBasePath = base;
        Static::AppData::SetSettings(settings);
        return std::make_unique<Wine>(
            R"({"libelle": "Cœur", "nez": "œ", "bouche": "bœuf œil", "cover": "sœur.png",)"
            R"( "images": ["œ/1.png"], "pays": "France"})");
    };
    for (const std::string base : {"https://media.test/", "https://media.test/cœur/"}) {
        SCOPED_TRACE(base);
        const auto wine = read(base);
        EXPECT_EQ(wine->designation, "Coeur");
        EXPECT_EQ(wine->nose, "oe");
        EXPECT_EQ(wine->mouth, "boeuf oeil");
        EXPECT_EQ(wine->coverImagePath, base + "soeur.png");
        EXPECT_EQ(wine->GetMediaImage(), (std::vector<std::string>{base + "oe/1.png"}));
        EXPECT_EQ(wine->country, "France");
    }
}

TEST_F(WineTest, DetailsBlockListsEachKnownLineInOrder) {
    Wine full(R"({"couleur": "ROUGE", "region": "Bordeaux", "appellation": "Pauillac", "millesime": "2015",
        "cepages": "Merlot", "medailles": "Or", "alcool": 13, "niveauGarde": 3})");
    // The lines show the same forms as the getters: ROUGE becomes Rouge, 13 becomes 13° and level
    // 3 becomes "5 à 10 ans".
    EXPECT_EQ(full.GetDetails(),
              "- Couleur : <b>Rouge</b>\n- Région : <b>Bordeaux</b>\n- Appellation : <b>Pauillac</b>\n"
              "- Millésime : <b>2015</b>\n- Cépages : <b>Merlot</b>\n- Médailles : <b>Or</b>\n"
              "- Taux d’alcool : <b>13°</b>\n- Conseil de garde : <b>5 à 10 ans</b>\n");
    Wine bare("{}");
    // Lines without a value are left out, but alcohol has a line even when missing, because its
    // text is then "0°" and not empty.
    EXPECT_EQ(bare.GetDetails(), "- Taux d’alcool : <b>0°</b>\n");
}

TEST_F(WineTest, RecordJsonParsesBackToTheSameWine) {
    Wine wine(
        R"({"id": 12, "ean": "3760001234567", "idVantor": "ZEV21", "libelle": "Vin \"Rare\"", "alcool": 12.5,
        "prixVente": 9.9, "pictoBio": true, "pays": "France"})");
    const std::string json = wine.GetJsonObject();
    // With 0 as its last argument, rfind tries the very start and nowhere else, so a result of 0
    // means that the JSON begins with this text. It fixes the order of the first keys.
    EXPECT_EQ(json.rfind(
                  R"({"id":12,"zev21":true,"ean":"3760001234567","year":"","designation":"Vin \"Rare\"")", 0),
              0u);
    EXPECT_NE(json.find(R"("alcoholLevel":12.5,)"), std::string::npos);
    EXPECT_NE(json.find(R"("price":9.9,)"), std::string::npos);
    EXPECT_NE(json.find(R"("pictosThumbnailsList":["BioFR"])"), std::string::npos);
    // The expected ending is 16 characters long, closing brace included; the two must change
    // together.
    EXPECT_EQ(json.substr(json.size() - 16), R"("stockStatus":4})");
    // The id and the ean go by the same keys in both forms, whereas libelle is written back as
    // designation.
    Wine back(json);
    EXPECT_EQ(back.GetId(), 12);
    EXPECT_EQ(back.GetEan(), "3760001234567");
}

TEST_F(WineTest, StockIsAskedLazilyAndOnlyForFairWines) {
    int requests = 0;
    std::function<void(StockStatus)> pending;
    // The hook stores the callback instead of answering, so the test decides when the answer
    // arrives. Each new request replaces the stored one.
    API::Models::WineServices::Current().stockStatus = [&](const std::string& ean,
                                                           std::function<void(StockStatus)> cb) {
        EXPECT_EQ(ean, "123");
        ++requests;
        pending = std::move(cb);
    };
    Wine outside(R"({"ean": "123"})");
    EXPECT_EQ(outside.GetStockStatus(), StockStatus::Unknown);
    EXPECT_EQ(requests, 0);

    Wine fair(R"({"ean": "123", "idVantor": "ZEV21"})");
    std::vector<StockStatus> heard;
    fair.onStockStatusReceived.Add([&](StockStatus s) { heard.push_back(s); });
    EXPECT_EQ(fair.GetStockStatus(), StockStatus::Unknown);
    EXPECT_EQ(fair.GetStockStatus(), StockStatus::Unknown);
    EXPECT_EQ(requests, 2) << "each call while unknown asks again";
    // Two requests were made but only the last callback is kept, so one answer is given and the
    // listener hears it once.
    pending(StockStatus::LowStok);
    EXPECT_EQ(heard, (std::vector<StockStatus>{StockStatus::LowStok}));
    EXPECT_EQ(fair.GetStockStatus(), StockStatus::LowStok);
    // Once the status is known it is served from the record: the count stays at 2 after another
    // call.
    EXPECT_EQ(requests, 2);

    auto late = std::make_unique<Wine>(R"({"ean": "123", "idVantor": "ZEV21"})");
    late->GetStockStatus();
    // The callback in pending outlives the wine here, so it must not reach for the record without
    // knowing that it still exists.
    late.reset();
    pending(StockStatus::Available); // arrives after the wine is gone: dropped
}

// All listeners write to one journal held by reference, which shows the order between them and not
// just how often each was told.
struct CountingListener : API::Interfaces::IWineObjectListener {
    std::vector<std::string>& journal;
    std::string name;
    CountingListener(std::vector<std::string>& j, std::string n) : journal(j), name(std::move(n)) {}
    void OnAddedToFavorites() override { journal.push_back(name + " fav"); }
    void OnCartAmountChanged() override { journal.push_back(name + " amount"); }
};

TEST_F(WineTest, ListenersAreToldInOrderOnceEach) {
    std::vector<std::string> journal;
    // The wine is given plain pointers to these two, so they are declared before it and therefore
    // destroyed after it.
    CountingListener a(journal, "a"), b(journal, "b");
    Wine wine("{}");
    wine.AddWineObjectListener(&a);
    wine.AddWineObjectListener(&b);
    // Adding the same listener again changes nothing: "a fav" appears once, and a single removal
    // is enough to silence it.
    wine.AddWineObjectListener(&a);
    wine.OnAddedToFavorites();
    wine.RemoveWineObjectListener(&a);
    wine.OnCartAmountChanged();
    EXPECT_EQ(journal, (std::vector<std::string>{"a fav", "b fav", "b amount"}));
}

TEST_F(WineTest, MembershipQuestionsGoToTheListManagers) {
    Wine wine(R"({"id": 5})");
    // With no hook installed the answers are simply no, and nothing is called.
    EXPECT_FALSE(wine.IsInFavorites());
    EXPECT_FALSE(wine.IsRated());
    auto& services = API::Models::WineServices::Current();
    // The hooks answer yes for id 5 alone, so passing on any other id would fail the checks below.
    services.isInFavorites = [](int id) { return id == 5; };
    services.rating = [](int id) { return id == 5 ? 3.5f : -1.0f; };
    EXPECT_TRUE(wine.IsInFavorites());
    EXPECT_TRUE(wine.IsRated());
    EXPECT_FLOAT_EQ(wine.GetRate(), 3.5f);
}

} // namespace
