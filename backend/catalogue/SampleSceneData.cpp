/*
 * Serialises a page scene: the wines that pass InFair are dealt to the named pages in order,
 * WinesPerPage at a time. One cursor runs on across the pages, so wines beyond the last page's
 * room are left out and pages after the last wine get an empty content array. Each wine is written
 * by a JsonWriter of its own and stored as a string, so a reader must parse each content entry a
 * second time.
 */
#include "backend/catalogue/SampleSceneData.h"

#include "engine/json/JsonWriter.h"

#include <fmt/format.h>

#include <cmath>

namespace Backend {

namespace {

// The pairing pictogram of the wine's first food flag.
std::string Accord(const SampleWine& wine) {
    // The order is the priority: a wine flagged for both cheese and fish gets pictoFoodCheese.
    const std::pair<bool, const char*> flags[] = {
        {wine.pictoViandeRouge, "pictoFoodRedMeat"},  {wine.pictoFromage, "pictoFoodCheese"},
        {wine.pictoVolaille, "pictoFoodWhiteMeat"},   {wine.pictoPoisson, "pictoFoodFish"},
        {wine.pictoCrustace, "pictoFoodCrustacean"},  {wine.pictoDessert, "pictoFoodDessert"},
        {wine.pictoCharcuterie, "pictoFoodDeliMeat"}, {wine.pictoGibier, "pictoFoodWildMeat"},
        {wine.pictoAperitif, "pictoFoodAperitif"},    {wine.pictoBarbecue, "pictoFoodBarbecue"},
    };
    for (const auto& [set, key] : flags)
        if (set) return key;
    return "";
}

std::string Record(const SampleWine& wine, int row) {
    static const char* const backgrounds[] = {"Creme", "Ivoire", "Sable"};
    Engine::Json::JsonWriter json;
    json.BeginObject();
    json.Key("ean").String(wine.ean);
    json.Key("position").BeginObject();
    // Rows 0, 1 and 2 stand at y = 28, 11 and -6.
    json.Key("x").Int(15).Key("y").Int(28 - row * 17).Key("z").Int(-1);
    json.EndObject();
    json.Key("prefabType").Int(0);
    json.Key("background").String(backgrounds[row % 3]);
    json.Key("wineMark").Double(wine.noteRvf);
    // Two decimals with a decimal comma, as the printed catalogue writes prices.
    const auto cents = static_cast<long long>(std::llround(wine.prixVente * 100));
    // Rounding to whole cents before splitting carries into the euros: 4.999 becomes 500 cents and
    // "5,00 €", 12.5 becomes "12,50 €".
    json.Key("winePrice").String(fmt::format("{},{:02d} €", cents / 100, cents % 100));
    json.Key("accord").String(Accord(wine));
    json.Key("region").String(wine.region);
    json.Key("garde").String(wine.gardeTexte);
    json.EndObject();
    return json.Take();
}

} // namespace

std::string SampleSceneData::Json(const std::vector<SampleWine>& wines,
                                  const std::vector<std::string>& pages) {
    // Pointers into `wines`, valid because the vector is not changed during the call.
    std::vector<const SampleWine*> fair;
    for (const auto& wine : wines)
        if (wine.InFair()) fair.push_back(&wine);
    Engine::Json::JsonWriter json;
    json.BeginObject().Key("sceneElements").BeginArray();
    std::size_t next = 0;
    for (const std::string& page : pages) {
        json.BeginObject().Key("imageTargetName").String(page).Key("content").BeginArray();
        // The row restarts on each page while `next` goes on: five wines on two pages take rows 0
        // to 2, then 0 and 1.
        for (int row = 0; row < WinesPerPage && next < fair.size(); ++row)
            json.String(Record(*fair[next++], row));
        json.EndArray().EndObject();
    }
    json.EndArray().EndObject();
    return json.Take();
}

} // namespace Backend
