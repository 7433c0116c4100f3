#pragma once
#include <string>
#include <vector>

#include "engine/json/JsonWriter.h"

namespace Backend {

// One wine resource of the catalogue API, with the API's own (French) keys as field names.
struct SampleWine {
    int id = 0;
    std::string idVantor;
    std::string ean;
    // Barcodes of the six-bottle pack and of the carton; empty when the bottle has none.
    std::string eanMultiple;
    std::string eanCarton;
    std::string millesime; // empty: no vintage, written as null
    std::string libelle;
    std::string conditionnement; // the container alone: "Bouteille 75 cl", "Magnum 150 cl"
    std::string colisage;        // how the shop sells it, "vendu par 6", or empty
    std::string couleur;
    int niveauGarde = 0;
    std::string gardeTexte;
    std::string region;
    std::string pays;
    std::string appellation;
    std::string domaineLibelle;
    std::string histoireDomaine;
    std::string cepages;
    double alcool = 0;
    int noteStructure = 0;
    int noteAromes = 0;
    double noteRvf = 0;
    std::string commentairePepiteRvf;
    double prixVente = 0;
    std::string mecaniquePromo;
    std::string robe;
    std::string nez;
    std::string bouche;
    std::string temperatureService;
    bool pictoAperitif = false;
    bool pictoBarbecue = false;
    bool pictoViandeRouge = false;
    bool pictoFromage = false;
    bool pictoVolaille = false;
    bool pictoPoisson = false;
    bool pictoCrustace = false;
    bool pictoDessert = false;
    bool pictoCharcuterie = false;
    bool pictoGibier = false;
    bool pictoVegan = false;
    bool pictoNuvel = false;
    bool pictoHve3 = false;
    bool pictoVigneronIndependant = false;
    bool pictoPepites = false;
    bool pictoGuideHachette = false;
    bool pictoCoupDeCoeurHachette = false;
    bool valcresse = false;
    bool pictoMedailles = false;
    std::string medailles;
    bool pictoBio = false;
    std::string cover; // path under the server root, empty when the wine has no picture
    std::vector<std::string> videos;
    std::vector<std::string> images;
    int currentStock = 0;

    bool InFair() const { return idVantor.find("ZEV21") != std::string::npos; }
    void Write(Engine::Json::JsonWriter& writer) const;
    std::string ToJson() const;
};

} // namespace Backend
