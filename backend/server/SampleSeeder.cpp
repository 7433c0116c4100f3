/*
 * Fills a database that has no "seed" entry in its meta table, all in one write transaction: the
 * wines, the home page categories, the fixed documents, the videos and, last, the seed itself. The
 * wines are generated once and that same list goes to the steps that need it, so the EANs in the
 * categories and the video paths belong to the rows inserted. A step that fails skips those after
 * it and rolls the transaction back, so a later call finds no seed and starts over.
 */
#include "backend/server/SampleSeeder.h"

#include <functional>

#include "backend/catalogue/SampleCatalogue.h"
#include "backend/server/CatalogueStore.h"
#include "backend/server/DocumentStore.h"
#include "backend/server/SampleVideos.h"
#include "backend/storage/BackendSchema.h"
#include "engine/json/JsonWriter.h"

namespace Backend {
namespace {

// The query text and the predicate are kept by hand side by side: customQuery is only written out,
// belongs alone picks the EANs. A condition changed in one has to be changed in the other.
struct Category {
    const char* name;
    const char* customQuery;
    int sortOrder;
    std::function<bool(const SampleWine&)> belongs;
};

std::string CategoryFields(const Category& category, const std::vector<SampleWine>& wines) {
    Engine::Json::JsonWriter w;
    w.BeginObject().Key("Name").String(category.name).Key("CustomQuery").String(category.customQuery);
    w.Key("Eans").BeginArray();
    int count = 0;
    // The order of the tests matters: count goes up only for a wine that is in the fair and
    // belongs, so it counts matches, not wines. With 12 matches the first 10 in catalogue order
    // are written and the last two only raise count. No match gives an empty array.
    for (const auto& wine : wines)
        if (wine.InFair() && category.belongs(wine) && count++ < 10) w.String(wine.ean);
    w.EndArray().Key("SortOrder").Int(category.sortOrder).EndObject();
    return w.Take();
}

bool SeedDocuments(SqliteDatabase& db, const std::vector<SampleWine>& wines) {
    const std::vector<Category> categories = {
        {"Nos coups de cœur", "pictoCoupDeCoeurHachette=true", 1,
         [](const SampleWine& w) { return w.pictoCoupDeCoeurHachette; }},
        {"Les vins médaillés", "pictoMedailles=true", 2,
         [](const SampleWine& w) { return w.pictoMedailles; }},
        {"Les pépites de la foire", "pictoPepites=true", 3,
         [](const SampleWine& w) { return w.pictoPepites; }},
        {"Bio et nature", "pictoBio=true", 4, [](const SampleWine& w) { return w.pictoBio; }},
        {"Grands vins de Bordeaux", "region=Bordeaux", 5,
         [](const SampleWine& w) { return w.region == "Bordeaux"; }},
        {"Les petits prix", "prixVente[between]=4..10", 5,
         [](const SampleWine& w) { return w.prixVente <= 10; }},
        {"Les rosés", "color=Rose", 7, [](const SampleWine& w) { return w.couleur == "Rosé"; }},
    };
    bool ok = true;
    // The id comes from the position, "categorie-1" for index 0, so moving an entry in the list
    // gives its id to another category.
    for (std::size_t i = 0; i < categories.size(); ++i)
        ok = ok && DocumentStore::Put(db, "home_page", "categorie-" + std::to_string(i + 1),
                                      CategoryFields(categories[i], wines));
    struct Fixed {
        const char* collection;
        const char* id;
        const char* fields;
    };
    // The ${...} marks are stored as written; nothing here fills them in.
    const Fixed fixed[] = {
        {"AppVersion", "Android",
         R"({"Version":100,"Title":"Nouvelle version disponible","Message":"Une nouvelle version de l’application ZEV21 est disponible. Mettez-la à jour pour profiter des dernières nouveautés.","ForceUpdate":false,"IsMaintenance":false})"},
        {"AppUrl", "stock", R"({"url":"${BASE_URL}/stock/","token":"${STOCK_TOKEN}"})"},
        {"AppUrl", "cart", R"({"androidurl":"${BASE_URL}/shop/panier?cart="})"},
        {"AppUrl", "orvelle", R"({"url":"${BASE_URL}/reco"})"},
        {"AppVariables", "orvelle", R"({"enable":"true"})"},
        {"headband", "bandeau-foire",
         R"({"ImageUrl":"${BASE_URL}/media/headband.png","Url":"${BASE_URL}/shop/","Text":"La foire aux vins ZEV21 commence : réservez vos bouteilles !","IsActive":true})"},
        {"headband", "bandeau-archive",
         R"({"ImageUrl":"${BASE_URL}/media/headband.png","Url":"","Text":"La foire aux vins est terminée, à l’année prochaine !","IsActive":false})"},
    };
    for (const auto& document : fixed)
        ok = ok && DocumentStore::Put(db, document.collection, document.id, document.fields);
    return ok;
}

} // namespace

bool SampleSeeder::SeedIfEmpty(SqliteDatabase& db, std::uint64_t seed) {
    // IMMEDIATE takes the write lock before the seed is read. Two processes starting on one folder
    // therefore cannot both find it missing: the second gets the lock once the first has ended,
    // and then sees its seed.
    if (!db.Execute("BEGIN IMMEDIATE")) return false;
    if (!BackendSchema::Meta(db, "seed").empty()) return db.Execute("COMMIT");
    auto wines = SampleCatalogue::Generate(seed);
    bool ok = CatalogueStore::Insert(db, wines) && SeedDocuments(db, wines) &&
              SampleVideos::Store(db, wines) && BackendSchema::SetMeta(db, "seed", std::to_string(seed));
    // A rollback that works still returns false through ok, and so does a COMMIT that fails after
    // every step went well.
    return db.Execute(ok ? "COMMIT" : "ROLLBACK") && ok;
}

} // namespace Backend
