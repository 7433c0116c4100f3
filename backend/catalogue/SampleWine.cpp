/*
 * Writes a wine as one flat JSON object. Write appends it to a writer the caller owns, so it can
 * stand inside a larger document, and ToJson wraps the same call in a writer of its own. Each key
 * is written whatever its value, so a reader finds the same set of keys for every wine;
 * currentStock is not among them.
 */
#include "backend/catalogue/SampleWine.h"

namespace Backend {

void SampleWine::Write(Engine::Json::JsonWriter& w) const {
    // The key is a literal apart from the field name, so renaming a field leaves the JSON
    // unchanged, while changing a literal breaks readers such as LabelDesign::FromWine, which
    // looks wines up by these spellings.
    auto text = [&](const char* key, const std::string& value) { w.Key(key).String(value); };
    auto flag = [&](const char* key, bool value) { w.Key(key).Bool(value); };
    w.BeginObject();
    w.Key("id").Int(id);
    text("idVantor", idVantor);
    text("ean", ean);
    text("eanMultiple", eanMultiple);
    text("eanCarton", eanCarton);
    w.Key("millesime");
    // Only the vintage turns into null when empty; other texts, such as eanCarton, stay empty
    // strings.
    millesime.empty() ? w.Null() : w.String(millesime);
    text("libelle", libelle);
    text("conditionnement", conditionnement);
    text("colisage", colisage);
    text("couleur", couleur);
    w.Key("niveauGarde").Int(niveauGarde);
    text("gardeTexte", gardeTexte);
    text("region", region);
    text("pays", pays);
    text("appellation", appellation);
    text("domaineLibelle", domaineLibelle);
    text("histoireDomaine", histoireDomaine);
    text("cepages", cepages);
    w.Key("alcool").Double(alcool);
    w.Key("noteStructure").Int(noteStructure);
    w.Key("noteAromes").Int(noteAromes);
    // A note left at its default is written as zero, so a reader cannot tell it from a real zero.
    w.Key("noteRvf").Double(noteRvf);
    text("commentairePepiteRvf", commentairePepiteRvf);
    w.Key("prixVente").Double(prixVente);
    text("mecaniquePromo", mecaniquePromo);
    text("robe", robe);
    text("nez", nez);
    text("bouche", bouche);
    text("temperatureService", temperatureService);
    flag("pictoAperitif", pictoAperitif);
    flag("pictoBarbecue", pictoBarbecue);
    flag("pictoViandeRouge", pictoViandeRouge);
    flag("pictoFromage", pictoFromage);
    flag("pictoVolaille", pictoVolaille);
    flag("pictoPoisson", pictoPoisson);
    flag("pictoCrustace", pictoCrustace);
    flag("pictoDessert", pictoDessert);
    flag("pictoCharcuterie", pictoCharcuterie);
    flag("pictoGibier", pictoGibier);
    flag("pictoVegan", pictoVegan);
    flag("pictoNuvel", pictoNuvel);
    flag("pictoHve3", pictoHve3);
    flag("pictoVigneronIndependant", pictoVigneronIndependant);
    flag("pictoPepites", pictoPepites);
    flag("pictoGuideHachette", pictoGuideHachette);
    flag("pictoCoupDeCoeurHachette", pictoCoupDeCoeurHachette);
    flag("valcresse", valcresse);
    flag("pictoMedailles", pictoMedailles);
    text("medailles", medailles);
    flag("pictoBio", pictoBio);
    text("cover", cover);
    w.Key("videos").StringArray(videos);
    w.Key("images").StringArray(images);
    w.EndObject();
}

std::string SampleWine::ToJson() const {
    Engine::Json::JsonWriter writer;
    Write(writer);
    // Taken only after Write has closed the object, so the text is a complete document.
    return writer.Take();
}

} // namespace Backend
