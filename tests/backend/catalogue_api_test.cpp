/*
 * Runs the wine catalogue's HTTP API against a list of wines generated in the test process. One
 * backend and one generated list are shared by the whole suite, and the tests only read them, so
 * they can run in any order. Most tests send a query through Ids, which turns the JSON reply into
 * a list of ids, and compare it with ids computed from the list by a C++ predicate or picked by
 * position. These comparisons cover order as well as content, and they need the backend to serve
 * the catalogue that TestSeed generates.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/server/TextFold.h"
#include "engine/json/JsonDocument.h"
#include "tests/backend/TestBackend.h"

using Backend::SampleWine;
using Backend::TextFold;
using Backend::Testing::TestBackend;
using Engine::Json::JsonDocument;

namespace {

class CatalogueApi : public testing::Test {
protected:
    static void SetUpTestSuite() {
        backend = new TestBackend();
        // This must be the seed the backend's own catalogue is built from, otherwise ids, barcodes
        // and prices differ and nearly every comparison fails.
        wines = new std::vector<SampleWine>(Backend::SampleCatalogue::Generate(Backend::Testing::TestSeed));
    }
    static void TearDownTestSuite() {
        delete backend;
        delete wines;
    }

    // Sends the query string as it is, so callers must percent-encode it themselves. The ids keep
    // the order of the reply's array, which lets callers check sorting and not just membership.
    static std::vector<std::int64_t> Ids(const std::string& query) {
        auto client = backend->Client();
        auto res = client.Get(("/api/wines?" + query).c_str(), backend->ApiKey());
        // The fatal ASSERT macros need a function returning void, so failures here are recorded
        // with EXPECT and the missing reply is handled by returning an empty list. A test that
        // expects an empty list still fails in that case, through the recorded failure.
        EXPECT_TRUE(res) << query;
        if (!res) return {};
        EXPECT_EQ(res->status, 200) << query;
        auto document = JsonDocument::Parse(res->body);
        EXPECT_TRUE(document.Root().IsArray()) << query << ": " << res->body.substr(0, 200);
        std::vector<std::int64_t> ids;
        for (auto wine : document.Root().Items()) ids.push_back(wine["id"].GetInt());
        return ids;
    }

    // The ids of the generated wines that satisfy the predicate, in id order, at most `limit`.
    static std::vector<std::int64_t> Expected(const std::function<bool(const SampleWine&)>& keep, int limit) {
        // The list is walked in its generated order and ids stop being added once the limit is
        // reached, which mirrors the server returning the first page. With a limit of 7 and a
        // predicate that is true throughout, the result is the first seven ids.
        std::vector<std::int64_t> ids;
        for (const auto& wine : *wines)
            if (keep(wine) && static_cast<int>(ids.size()) < limit) ids.push_back(wine.id);
        return ids;
    }

    // Every searched word is the beginning of a word of the label, estate, appellation, region or grapes.
    static bool Matches(const SampleWine& wine, const std::vector<std::string>& words) {
        // The spaces between the fields keep the last word of one from running into the first word
        // of the next. The words passed in must already be folded, as they are compared with
        // folded tokens byte for byte.
        auto tokens = TextFold::Words(wine.libelle + ' ' + wine.domaineLibelle + ' ' + wine.appellation +
                                      ' ' + wine.region + ' ' + wine.cepages);
        return std::all_of(words.begin(), words.end(), [&](const std::string& word) {
            // rfind with position 0 can only match at the start, so "bord" finds "bordeaux" but
            // "deaux" does not. Each searched word may be found in a different field, and an empty
            // list of words matches every wine.
            return std::any_of(tokens.begin(), tokens.end(),
                               [&](const auto& t) { return t.rfind(word, 0) == 0; });
        });
    }

    // At least one wine must satisfy the predicate, as the iterator is dereferenced without a
    // check. The reference points into the shared list and lasts until the suite is torn down.
    static const SampleWine& First(const std::function<bool(const SampleWine&)>& keep) {
        return *std::find_if(wines->begin(), wines->end(), keep);
    }

    // Both objects are created in SetUpTestSuite and deleted in TearDownTestSuite. They are static
    // because gtest builds a new fixture object for each test, while these have to outlive them.
    static TestBackend* backend;
    static std::vector<SampleWine>* wines;
};

TestBackend* CatalogueApi::backend = nullptr;
std::vector<SampleWine>* CatalogueApi::wines = nullptr;

TEST_F(CatalogueApi, AnswersTheQueryLanguage) {
    auto fair = [](const SampleWine& w) { return w.InFair(); };
    // The query is the raw, already encoded text after the question mark. The limit must be the
    // page size the server is expected to apply to that query, including when the query gives none
    // or a bad one.
    struct Case {
        const char* name;
        std::string query;
        std::function<bool(const SampleWine&)> keep;
        int limit;
    };
    // A missing page size and the invalid -3 both lead to 30 wines. A range given as 10.5..5 is
    // read as 5 to 10.5 with both ends included, while cheap..9 filters nothing, so that case
    // expects the first 800 wines of the catalogue whether in the fair or not.
    const Case cases[] = {
        {"whole fair", "customSearch=&itemsPerPage=800&idVantor=ZEV21", fair, 800},
        {"default page size", "idVantor=ZEV21", fair, 30},
        {"page size", "itemsPerPage=7", [](const SampleWine&) { return true; }, 7},
        {"bad page size ignored", "itemsPerPage=-3", [](const SampleWine&) { return true; }, 30},
        {"unknown parameters ignored", "itemsPerPage=800&idVantor=ZEV21&tri=prix&foo[]=bar&pictoBio=maybe",
         fair, 800},
        {"accents and case in search",
         "customSearch=C%C3%94TES-du-rh%C3%B4ne&itemsPerPage=800&idVantor=ZEV21",
         [&](const SampleWine& w) {
             // The query decodes to "CÔTES-du-rhône". Folding removes case and accents and the
             // hyphen separates words, which leaves these three.
             return fair(w) && Matches(w, {"cotes", "du", "rhone"});
         },
         800},
        {"two words, prefixes", "customSearch=chat%20bord&itemsPerPage=800",
         [](const SampleWine& w) {
             return Matches(w, {"chat", "bord"});
         },
         800},
        {"grape variety", "customSearch=Gew%C3%BCrztraminer&itemsPerPage=800",
         [](const SampleWine& w) { return w.cepages.find("Gewurztraminer") != std::string::npos; }, 800},
        {"colour without accent", "color=rose&itemsPerPage=800",
         [](const SampleWine& w) { return w.couleur == "Rosé"; }, 800},
        {"region and colour", "region=VALLEE%20DU%20RHONE&color=Rouge&itemsPerPage=800&idVantor=ZEV21",
         [&](const SampleWine& w) {
             // Only the query drops accents and changes case. The generated wines keep the
             // accented spelling, so an exact comparison is right here.
             return fair(w) && w.region == "Vallée du Rhône" && w.couleur == "Rouge";
         },
         800},
        {"price range", "prixVente[between]=5..10&itemsPerPage=800",
         [](const SampleWine& w) { return w.prixVente >= 5 && w.prixVente <= 10; }, 800},
        {"price range given backwards", "prixVente[between]=10.5..5&itemsPerPage=800",
         [](const SampleWine& w) { return w.prixVente >= 5 && w.prixVente <= 10.5; }, 800},
        {"malformed price range ignored", "prixVente[between]=cheap..9&itemsPerPage=800",
         [](const SampleWine&) { return true; }, 800},
        {"search with filter chips",
         "customSearch=bordeaux&pictoBio=true&prixVente[between]=4..30&itemsPerPage=800&idVantor=ZEV21",
         [&](const SampleWine& w) {
             return fair(w) && Matches(w, {"bordeaux"}) && w.pictoBio && w.prixVente <= 30;
         },
         800},
        {"two flags", "pictoMedailles=true&pictoHve3=true&itemsPerPage=800",
         [](const SampleWine& w) { return w.pictoMedailles && w.pictoHve3; }, 800},
        {"outside the fair", "idVantor=ZEV19&itemsPerPage=800",
         [](const SampleWine& w) { return !w.InFair(); }, 800},
    };
    for (const auto& c : cases) {
        auto expected = Expected(c.keep, c.limit);
        // An empty expectation would also be met by a filter that rejects everything, so a change
        // of seed or generator that empties a case is reported.
        EXPECT_FALSE(expected.empty()) << c.name << ": the case tests nothing";
        EXPECT_EQ(Ids(c.query), expected) << c.name;
    }
}

TEST_F(CatalogueApi, FindsBottlesByEachOfTheirBarcodes) {
    // The first wine carrying each kind of barcode is used, so the test does not depend on fixed
    // positions in the catalogue.
    const auto& pack = First([](const SampleWine& w) { return !w.eanMultiple.empty(); });
    const auto& carton = First([](const SampleWine& w) { return !w.eanCarton.empty(); });
    // Comparing with a list of one id also checks that no other wine shares the barcode.
    EXPECT_EQ(Ids("ean[]=" + pack.ean), std::vector<std::int64_t>{pack.id});
    EXPECT_EQ(Ids("eanMultiple=" + pack.eanMultiple), std::vector<std::int64_t>{pack.id});
    EXPECT_EQ(Ids("eanCarton=" + carton.eanCarton), std::vector<std::int64_t>{carton.id});
    // A pack or carton barcode is not a bottle barcode.
    EXPECT_TRUE(Ids("ean[]=" + pack.eanMultiple).empty());
    EXPECT_TRUE(Ids("ean[]=" + carton.eanCarton).empty());
    // An unknown barcode is answered with status 200 and an empty array, not with an error, since
    // Ids checks both the status and the array.
    EXPECT_TRUE(Ids("ean[]=0000000000000").empty());
}

TEST_F(CatalogueApi, KeepsTheOrderOfTheEanList) {
    const auto& a = (*wines)[10];
    const auto& b = (*wines)[500];
    const auto& c = (*wines)[900];
    // The list asks for c, a, an unknown code, b and c again, and the reply is c, a, b. The
    // unknown code is skipped and the repeated one counts once, at its first place. Sorting by id
    // would give a, b, c instead, so the order of the request is really tested.
    EXPECT_EQ(Ids("ean[]=" + c.ean + "&ean[]=" + a.ean + "&ean[]=unknown&ean[]=" + b.ean + "&ean[]=" + c.ean),
              (std::vector<std::int64_t>{c.id, a.id, b.id}));
}

TEST_F(CatalogueApi, AnEanListIsNotCutToTheDefaultPage) {
    std::string query;
    std::vector<std::int64_t> expected;
    // 45 codes exceed the default page of 30. The positions run from 0 to 880 in steps of 20, so
    // the catalogue needs at least 881 wines.
    for (std::size_t i = 0; i < 45; ++i) {
        const auto& wine = (*wines)[i * 20];
        query += (query.empty() ? "ean[]=" : "&ean[]=") + wine.ean;
        expected.push_back(wine.id);
    }
    EXPECT_EQ(Ids(query), expected);
    // An explicit page size still applies to a barcode list and keeps its first five entries.
    expected.resize(5);
    EXPECT_EQ(Ids(query + "&itemsPerPage=5"), expected);
}

TEST_F(CatalogueApi, RandomGivesDistinctFairWines) {
    auto ids = Ids("random&itemsPerPage=200&idVantor=ZEV21");
    ASSERT_EQ(ids.size(), 200u);
    // A set drops duplicates, so an unchanged size of 200 means the ids are distinct.
    EXPECT_EQ(std::set<std::int64_t>(ids.begin(), ids.end()).size(), 200u);
    // This relies on the generator giving the wines of the fair the ids up to 800.
    EXPECT_TRUE(std::all_of(ids.begin(), ids.end(), [](auto id) { return id <= 800; }));
    // The same query without random would give the first 200 fair wines in id order. A random draw
    // matching that list exactly is too unlikely to matter.
    EXPECT_NE(ids, Expected([](const SampleWine& w) { return w.InFair(); }, 200));
}

TEST_F(CatalogueApi, AnswersSearchTextsThatLookLikeSqlOrSyntaxNormally) {
    // The texts are percent-encoded where a URL needs it: %22 is a lone double quote, %00 a NUL
    // and %5C a backslash. NEAR, AND, OR, NOT and * have a meaning in SQLite's full-text queries.
    // The last entry is the first byte of a two-byte UTF-8 sequence without its second.
    const char* texts[] = {"'%3B%20DROP%20TABLE%20wines%3B%20--",
                           "%22",
                           "%25",
                           "100%25%20pur",
                           "a%26b",
                           "%27%20OR%20%271%27%3D%271",
                           "NEAR(chateau",
                           "*",
                           "chat%22%20OR%20%22x",
                           "%5C",
                           "%00",
                           "AND%20OR%20NOT",
                           "%F0%9F%8D%B7",
                           "\xC3"};
    for (const char* text : texts) {
        auto client = backend->Client();
        auto res = client.Get(
            ("/api/wines?customSearch=" + std::string(text) + "&itemsPerPage=800&idVantor=ZEV21").c_str(),
            backend->ApiKey());
        ASSERT_TRUE(res) << text;
        // Only the status and the shape of the reply matter here, as some texts may find wines and
        // others none.
        EXPECT_EQ(res->status, 200) << text << ": " << res->body;
        EXPECT_TRUE(JsonDocument::Parse(res->body).Root().IsArray()) << text;
    }
    // The full count shows that no text, such as the DROP TABLE one, altered the table.
    EXPECT_EQ(Ids("itemsPerPage=1000").size(), 1000u);
}

TEST_F(CatalogueApi, ResourcesCarryEveryKeyWithItsType) {
    enum Type { String, StringOrNull, Int, Number, Bool, StringArray };
    // The check goes one way: each key listed here must be present with its type, but a key the
    // server adds is not reported. A new field therefore needs its own entry to be covered.
    const std::pair<const char*, Type> keys[] = {{"id", Int},
                                                 {"idVantor", String},
                                                 {"ean", String},
                                                 {"millesime", StringOrNull},
                                                 {"libelle", String},
                                                 {"conditionnement", String},
                                                 {"colisage", String},
                                                 {"couleur", String},
                                                 {"niveauGarde", Int},
                                                 {"gardeTexte", String},
                                                 {"region", String},
                                                 {"pays", String},
                                                 {"appellation", String},
                                                 {"domaineLibelle", String},
                                                 {"histoireDomaine", String},
                                                 {"cepages", String},
                                                 {"alcool", Number},
                                                 {"noteStructure", Int},
                                                 {"noteAromes", Int},
                                                 {"noteRvf", Number},
                                                 {"commentairePepiteRvf", String},
                                                 {"prixVente", Number},
                                                 {"mecaniquePromo", String},
                                                 {"robe", String},
                                                 {"nez", String},
                                                 {"bouche", String},
                                                 {"temperatureService", String},
                                                 {"pictoAperitif", Bool},
                                                 {"pictoBarbecue", Bool},
                                                 {"pictoViandeRouge", Bool},
                                                 {"pictoFromage", Bool},
                                                 {"pictoVolaille", Bool},
                                                 {"pictoPoisson", Bool},
                                                 {"pictoCrustace", Bool},
                                                 {"pictoDessert", Bool},
                                                 {"pictoCharcuterie", Bool},
                                                 {"pictoGibier", Bool},
                                                 {"pictoVegan", Bool},
                                                 {"pictoNuvel", Bool},
                                                 {"pictoHve3", Bool},
                                                 {"pictoVigneronIndependant", Bool},
                                                 {"pictoPepites", Bool},
                                                 {"pictoGuideHachette", Bool},
                                                 {"pictoCoupDeCoeurHachette", Bool},
                                                 {"valcresse", Bool},
                                                 {"pictoMedailles", Bool},
                                                 {"medailles", String},
                                                 {"pictoBio", Bool},
                                                 {"cover", String},
                                                 {"videos", StringArray},
                                                 {"images", StringArray}};
    auto client = backend->Client();
    auto res = client.Get("/api/wines?itemsPerPage=1000", backend->ApiKey());
    ASSERT_TRUE(res);
    auto document = JsonDocument::Parse(res->body);
    ASSERT_EQ(document.Root().Size(), 1000u);
    for (auto wine : document.Root().Items()) {
        for (const auto& [key, type] : keys) {
            auto value = wine[key];
            bool ok = false;
            switch (type) {
            case String:
                ok = value.IsString();
                break;
            case StringOrNull:
                ok = value.IsString() || value.IsNull();
                break;
            case Int:
                // The -999 handed to GetInt marks a value that cannot be read as an integer, so a
                // genuine -999 would be rejected too.
                ok = value.IsNumber() && value.GetInt(-999) != -999;
                break;
            case Number:
                ok = value.IsNumber();
                break;
            case Bool:
                ok = value.IsBool();
                break;
            case StringArray:
                ok = value.IsArray();
                // An empty array passes, and one item that is not a string is enough to fail the
                // whole value.
                for (auto item : value.Items()) ok = ok && item.IsString();
                break;
            }
            // The fatal check ends the test at the first wrong value, which avoids repeating the
            // same message for a thousand wines.
            ASSERT_TRUE(ok) << key << " of wine " << wine["id"].GetInt() << ": " << value.RawJson();
        }
    }
}

} // namespace
