/*
 * Turns an edition's layout into JSON for the AR panels: Json walks the pages and has PanelJson
 * turn each printed box into a position and its wine into display values. Prices and pictogram
 * keys come from the functions the painter uses, so panel and print agree.
 */
#include "tools/zev21-catalogue/SceneDescription.h"

#include <cmath>

#include "engine/json/JsonWriter.h"

namespace Catalogue {

std::string SceneDescription::PanelJson(const WinePanel& panel) {
    const auto& wine = *panel.wine;
    const double W = CatalogueEdition::PageWidth, H = CatalogueEdition::PageHeight;
    const double centreX = panel.box.x + panel.box.width / 2, centreY = panel.box.y + panel.box.height / 2;
    const auto x = std::lround((centreX / W - 0.5) * 100);
    // The factor H / W turns page heights into page widths. A centre a quarter in from the left
    // and top gives x = -25 and y = 25 * 1.414, rounded to 35.
    const auto y = std::lround((0.5 - centreY / H) * 100 * H / W);
    Engine::Json::JsonWriter w;
    w.BeginObject().Key("ean").String(wine.ean);
    w.Key("position").BeginObject().Key("x").Int(x).Key("y").Int(y).Key("z").Int(0).EndObject();
    w.Key("prefabType").Int(0);
    w.Key("background").String(wine.couleur);
    w.Key("wineMark").Double(wine.noteRvf);
    w.Key("winePrice").String(PriceText(wine.prixVente));
    // The panel shows one food pairing: the first of the printed ones.
    std::string accord;
    for (const auto& key : PictoKeys(wine))
        if (accord.empty() && key.starts_with("pictoFood")) accord = key;
    w.Key("accord").String(accord);
    w.Key("region").String(wine.region);
    w.Key("garde").String(wine.gardeTexte);
    w.EndObject();
    return w.Take();
}

std::string SceneDescription::Json(const CatalogueEdition& edition) {
    Engine::Json::JsonWriter w;
    w.BeginObject().Key("sceneElements").BeginArray();
    for (const auto& page : edition.pages) {
        w.BeginObject().Key("imageTargetName").String(page.name).Key("content").BeginArray();
        // Added as a string, not an object, so readers must parse it a second time.
        for (const auto& panel : page.panels) w.String(PanelJson(panel));
        w.EndArray().EndObject();
    }
    w.EndArray().EndObject();
    return w.Take();
}

} // namespace Catalogue
