/*
 * Invents a catalogue of French wines from a seed and writes lists of wines as JSON. Generate
 * makes one random stream and one set of used EANs, then passes both through MakeWine for each
 * wine in turn. MakeWine picks a region, an appellation and a colour first, since the grapes,
 * tasting notes, serving temperature and food pictograms depend on them. As the stream is shared,
 * the order and number of draws are part of the result: adding, dropping or moving a draw changes
 * that wine and the ones after it.
 */
#include "backend/catalogue/SampleCatalogue.h"

#include <cmath>
#include <set>

#include <fmt/format.h>

#include "backend/catalogue/SeededRandom.h"

namespace Backend {
namespace {

using Words = std::vector<std::string>;

// The colours an appellation is made in, as bits, so that no wine gets a colour its appellation forbids.
enum Colours { Red = 1, White = 2, Rose = 4 };

// The rows in Regions() fill these fields by position, so reordering them would silently swap the
// red and white grape lists, which have the same type.
struct Appellation {
    std::string name;
    // A mask of Colours bits with at least one bit set, because PickColour draws within the summed
    // weights of the allowed colours. Red or Rose needs a filled redGrapes and White a filled
    // whiteGrapes, or Grapes would have nothing to pick from.
    int colours;
    Words redGrapes;   // for its red and rosé wines
    Words whiteGrapes; // for its white wines
};

// The list of appellations must not be empty: MakeWine picks the region first and then one of its
// appellations.
struct Region {
    std::string name;
    std::vector<Appellation> appellations;
};

// The table is built on the first call and lives until the program ends, so MakeWine can hold
// references into it. Names within one grape list must differ, as Grapes collects distinct names
// until it has enough. To add an appellation, give its name, its colours, then its red and white
// grapes, with an empty list only for a colour it does not make.
const std::vector<Region>& Regions() {
    static const Words bordeauxRed = {"Merlot", "Cabernet Sauvignon", "Cabernet Franc", "Petit Verdot"};
    static const Words bordeauxWhite = {"Sauvignon Blanc", "Sémillon", "Muscadelle"};
    static const Words pinot = {"Pinot Noir"};
    static const Words chardonnay = {"Chardonnay"};
    static const Words gamay = {"Gamay"};
    static const Words cabernetFranc = {"Cabernet Franc"};
    static const Words southernRhone = {"Grenache", "Syrah", "Mourvèdre", "Cinsault"};
    static const Words languedocRed = {"Syrah", "Grenache", "Mourvèdre", "Carignan"};
    static const Words languedocWhite = {"Grenache Blanc", "Roussanne", "Marsanne", "Vermentino"};
    static const Words provenceRed = {"Grenache", "Cinsault", "Mourvèdre", "Syrah"};
    static const Words alsaceWhite = {"Riesling", "Gewurztraminer", "Pinot Gris", "Sylvaner", "Pinot Blanc"};
    static const Words champagne = {"Chardonnay", "Pinot Noir", "Meunier"};
    static const std::vector<Region> regions = {
        {"Bordeaux",
         {{"Saint-Émilion Grand Cru", Red, {"Merlot", "Cabernet Franc", "Cabernet Sauvignon"}, {}},
          {"Pauillac", Red, bordeauxRed, {}},
          {"Margaux", Red, bordeauxRed, {}},
          {"Pessac-Léognan", Red | White, bordeauxRed, {"Sauvignon Blanc", "Sémillon"}},
          {"Graves", Red | White, bordeauxRed, bordeauxWhite},
          {"Bordeaux Supérieur", Red, bordeauxRed, {}},
          {"Bordeaux", Red | White | Rose, bordeauxRed, bordeauxWhite},
          {"Entre-deux-Mers", White, {}, bordeauxWhite}}},
        {"Bourgogne",
         {{"Chablis", White, {}, chardonnay},
          {"Mercurey", Red | White, pinot, chardonnay},
          {"Pommard", Red, pinot, {}},
          {"Meursault", White, {}, chardonnay},
          {"Givry", Red | White, pinot, chardonnay},
          {"Mâcon-Villages", White, {}, chardonnay},
          {"Bourgogne Aligoté", White, {}, {"Aligoté"}},
          {"Marsannay", Red | White | Rose, pinot, chardonnay}}},
        {"Vallée du Rhône",
         {{"Côtes-du-Rhône", Red | White | Rose, southernRhone, {"Grenache Blanc", "Viognier", "Clairette"}},
          {"Châteauneuf-du-Pape", Red | White, southernRhone, {"Grenache Blanc", "Roussanne", "Clairette"}},
          {"Crozes-Hermitage", Red | White, {"Syrah"}, {"Marsanne", "Roussanne"}},
          {"Condrieu", White, {}, {"Viognier"}},
          {"Gigondas", Red | Rose, {"Grenache", "Syrah", "Mourvèdre"}, {}},
          {"Vacqueyras", Red | White | Rose, southernRhone, {"Grenache Blanc", "Clairette", "Roussanne"}},
          {"Tavel", Rose, {"Grenache", "Cinsault", "Mourvèdre"}, {}}}},
        {"Val de Loire",
         {{"Sancerre", Red | White | Rose, pinot, {"Sauvignon Blanc"}},
          {"Chinon", Red | Rose, cabernetFranc, {}},
          {"Vouvray", White, {}, {"Chenin"}},
          {"Muscadet Sèvre et Maine", White, {}, {"Melon de Bourgogne"}},
          {"Saumur-Champigny", Red, cabernetFranc, {}},
          {"Rosé d’Anjou", Rose, {"Grolleau", "Cabernet Franc", "Gamay"}, {}}}},
        {"Alsace",
         {{"Alsace", Red | White | Rose, pinot, alsaceWhite},
          {"Alsace Grand Cru", White, {}, {"Riesling", "Gewurztraminer", "Pinot Gris", "Muscat"}},
          {"Crémant d’Alsace",
           White | Rose,
           pinot,
           {"Pinot Blanc", "Riesling", "Chardonnay", "Pinot Gris"}}}},
        {"Languedoc-Roussillon",
         {{"Pic Saint-Loup", Red | Rose, {"Syrah", "Grenache", "Mourvèdre"}, {}},
          {"Corbières", Red | White | Rose, languedocRed, {"Grenache Blanc", "Bourboulenc", "Macabeu"}},
          {"Minervois", Red | White | Rose, languedocRed, languedocWhite},
          {"Faugères", Red | White | Rose, languedocRed, languedocWhite},
          {"Picpoul de Pinet", White, {}, {"Picpoul"}}}},
        {"Provence",
         {{"Côtes de Provence", Red | White | Rose, provenceRed, {"Rolle", "Clairette", "Ugni Blanc"}},
          {"Bandol", Red | White | Rose, {"Mourvèdre", "Grenache", "Cinsault"}, {"Clairette", "Ugni Blanc"}},
          {"Cassis", Red | White | Rose, provenceRed, {"Marsanne", "Clairette", "Ugni Blanc"}}}},
        {"Sud-Ouest",
         {{"Cahors", Red, {"Malbec", "Merlot"}, {}},
          {"Madiran", Red, {"Tannat", "Cabernet Franc"}, {}},
          {"Gaillac", Red | White | Rose, {"Duras", "Fer Servadou", "Syrah"}, {"Mauzac", "Muscadelle"}},
          {"Jurançon", White, {}, {"Petit Manseng", "Gros Manseng"}}}},
        {"Beaujolais",
         {{"Morgon", Red, gamay, {}},
          {"Fleurie", Red, gamay, {}},
          {"Moulin-à-Vent", Red, gamay, {}},
          {"Brouilly", Red, gamay, {}},
          {"Beaujolais-Villages", Red | White | Rose, gamay, chardonnay}}},
        {"Champagne", {{"Champagne", White | Rose, champagne, champagne}}},
    };
    return regions;
}

// Reds are the most common at the fair, then whites, then rosés, within what the appellation allows.
std::string PickColour(SeededRandom& random, int allowed) {
    // Only the proportions among the allowed colours count. An appellation with all three gives
    // red 5 times in 10, while one with White | Rose gives white 3 times in 5.
    const std::pair<int, int> weighted[] = {{Red, 5}, {White, 3}, {Rose, 2}};
    int total = 0;
    for (auto [colour, weight] : weighted)
        if (allowed & colour) total += weight;
    // The draw is a position along the allowed weights laid end to end. With Red | White the total
    // is 8: a draw of 6 is past red's 5, becomes 1, and falls within white's 3, giving "Blanc".
    int draw = random.Below(total);
    for (auto [colour, weight] : weighted) {
        // A forbidden colour is skipped without touching the draw, since its weight was not
        // counted in the total either.
        if (!(allowed & colour)) continue;
        if (draw < weight) return colour == Red ? "Rouge" : colour == White ? "Blanc" : "Rosé";
        draw -= weight;
    }
    // With a draw below the total, the loop has already returned; this line gives the function a
    // value on every path.
    return "Rouge";
}

// Six prefixes and twenty names make 120 estates, and the ten families add ten more, so estates
// repeat over a thousand wines; only the id and the EANs tell wines apart. These lists are built
// during static initialisation, so Generate must not be called from the initialiser of a global in
// another source file.
const Words estatePrefixes = {"Château", "Domaine", "Clos", "Mas", "Maison", "Domaine de la"};
const Words estateNames = {"Vernières",        "Combe Haute",  "Belcastel",    "Roc-Amarel",  "Pierrefeu",
                           "Lauzières",        "Sainte-Olive", "Brunelac",     "Montval",     "Haut-Serrant",
                           "Garrigue Blanche", "Fontcaude",    "Les Aubiers",  "Bellerive",   "Puech-Redon",
                           "Tour Sablée",      "Marcillac",    "Grand Poujol", "Vieux Chêne", "Colombelle"};
const Words families = {"Lefranc",   "Dumarest", "Coustal",    "Perrichon", "Valmorel",
                        "Ferrandis", "Audouze",  "Berthomieu", "Lacombe",   "Roussillac"};

// From here on, the tasting lists are split by colour so that a text never contradicts the wine's
// couleur. MakeWine chooses the list, then the entry.
const Words redDress = {"Robe grenat profond aux reflets violines.",
                        "Robe rubis brillante, d’intensité moyenne.", "Robe pourpre, dense et lumineuse.",
                        "Robe cerise aux reflets tuilés."};
const Words whiteDress = {"Robe or pâle aux reflets verts.", "Robe jaune paille, limpide et brillante.",
                          "Robe dorée, lumineuse.", "Robe cristalline aux reflets argentés."};
const Words roseDress = {"Robe rose pâle aux reflets saumonés.", "Robe pétale de rose, éclatante.",
                         "Robe framboise légère et lumineuse."};
// Each nose is a full sentence with its full stop, because MakeWine adds a second sentence about
// aeration straight after it.
const Words redNose = {
    "Nez de fruits noirs bien mûrs, de cassis et de mûre, relevé d’une touche de réglisse.",
    "Nez expressif de cerise et de framboise, avec des notes de sous-bois.",
    "Nez épicé de poivre et de garrigue, sur un fond de fruits confiturés.",
    "Nez boisé, vanillé, aux arômes de pruneau et de cacao."};
const Words whiteNose = {"Nez d’agrumes et de fleurs blanches, avec une pointe minérale.",
                         "Nez de fruits à chair blanche, de pêche et de poire, sur une note beurrée.",
                         "Nez intense de fruits exotiques et de miel d’acacia.",
                         "Nez frais de citron vert, de buis et de pierre à fusil."};
const Words roseNose = {"Nez de petits fruits rouges, de fraise et de groseille.",
                        "Nez délicat de pamplemousse rose et de fleurs blanches."};
const Words redMouths = {"Bouche ample et soyeuse, aux tanins fondus, finale longue et fruitée.",
                         "Bouche charnue et généreuse, structurée par des tanins encore fermes.",
                         "Bouche souple et gourmande, aux tanins fins, portée par une belle fraîcheur."};
const Words whiteMouths = {"Bouche fraîche et équilibrée, d’une belle vivacité, finale saline.",
                           "Bouche ronde et gourmande, portée par une belle acidité.",
                           "Bouche tendue et ciselée, d’une grande pureté, finale sur les agrumes."};
// Used in place of the mouth lists by colour for sparkling wines, whether white or rosé.
const Words sparklingMouths = {"Bulles fines et persistantes, bouche crémeuse et fraîche, finale briochée.",
                               "Mousse délicate, bouche vive et élégante, finale sur les agrumes."};
// These start in lower case because they complete the words "À l’aération, " that MakeWine puts
// before them.
const Words aerations = {"il s’ouvre sur des notes florales de violette et de pivoine.",
                         "apparaissent des touches grillées, de moka et d’amande fraîche.",
                         "se révèlent des nuances d’épices douces, de cannelle et de clou de girofle.",
                         "le fruit gagne en précision, avec une fraîcheur mentholée."};
const Words finishes = {"La finale, persistante, laisse une sensation de fraîcheur et de gourmandise.",
                        "Un vin harmonieux qui gagnera encore en complexité après quelques années de cave.",
                        "La rétro-olfaction prolonge le plaisir sur des notes de fruits secs et d’épices."};
const Words histories = {
    "Fondé au début du siècle dernier, le domaine est conduit aujourd’hui par la quatrième génération de la "
    "famille, qui a replanté les parcelles les plus anciennes et converti le vignoble à une viticulture "
    "respectueuse des sols.",
    "Installés sur des coteaux argilo-calcaires exposés au sud, les vignerons travaillent les vignes à la "
    "main et vinifient chaque parcelle séparément, dans un chai enterré construit en pierres du pays.",
    "Ancienne propriété d’un ordre monastique, le domaine a retrouvé son éclat grâce à un couple de "
    "passionnés qui a restauré le cuvier et fait le choix de vendanges manuelles et de rendements limités.",
    "Sur une trentaine d’hectares de vieilles vignes, la famille pratique l’enherbement naturel, laboure au "
    "cheval et élève ses vins en fûts de chêne français pendant douze à dix-huit mois."};
// Each ending starts with a space because it is joined directly to an entry of histories. Four
// histories and three endings give twelve texts.
const Words historyEndings = {
    " Les raisins sont triés sur table, égrappés puis encuvés par gravité ; les fermentations se font avec "
    "les levures indigènes et les vins reposent longuement sur lies fines avant la mise en bouteille au "
    "domaine.",
    " Le domaine accueille les visiteurs toute l’année pour des dégustations commentées au caveau, et "
    "organise chaque automne une journée des vendanges ouverte aux amateurs venus de toute la région.",
    " Depuis quelques années, une partie du vignoble est conduite en agroforesterie : haies, arbres "
    "fruitiers et ruches ont été réintroduits entre les rangs pour favoriser la biodiversité et la vie des "
    "sols."};
const Words rvfComments = {"Un vin d’une grande fraîcheur, à la fois accessible et profond.",
                           "Superbe rapport qualité-prix, une vraie pépite à découvrir.",
                           "Un classique de l’appellation, droit et précis."};
const Words medalContests = {"Concours Général Agricole Paris", "Concours des Vins de Mâcon",
                             "Concours Mondial de Bruxelles", "Concours des Vignerons Indépendants"};
const Words promos = {"-20% dès 6 bouteilles achetées", "3 bouteilles achetées = 1 offerte",
                      "-10% sur le carton", "2e bouteille à -50%"};
const Words gardeTexts = {"À boire dès maintenant ou à garder 2 ans.", "Se gardera 5 ans en cave fraîche.",
                          "Vin de garde, à ouvrir dans 5 à 10 ans.", ""};

std::string Vintage(SeededRandom& random) { return std::to_string(random.Between(2012, 2022)); }

// Builds text rather than a number so that leading zeros survive: three digits may come out as
// "007". An EAN needs its fixed length.
std::string RandomDigits(SeededRandom& random, int count) {
    std::string digits;
    for (int i = 0; i < count; ++i) digits += static_cast<char>('0' + random.Below(10));
    return digits;
}

// Eleven random digits after the "3" make the twelve that WithCheckDigit expects. The set is
// shared by the single, multiple and carton codes of all the wines in one Generate call, so a code
// leads to one wine only.
std::string UniqueEan(SeededRandom& random, std::set<std::string>& used) {
    for (;;) {
        // 3xx: the French GS1 prefixes.
        auto ean = SampleCatalogue::WithCheckDigit("3" + RandomDigits(random, 11));
        // insert reports false when the code is already taken; the loop then draws eleven new
        // digits, which also moves the random stream on.
        if (used.insert(ean).second) return ean;
    }
}

std::string Grapes(SeededRandom& random, const Words& pool) {
    // Capping the count at the pool's size lets the loop below end: a single-grape list such as
    // Gamay's always gives one grape, and a list of five gives at most three.
    int count = random.Between(1, std::min<int>(3, static_cast<int>(pool.size())));
    std::string text;
    std::set<std::string> taken;
    while (static_cast<int>(taken.size()) < count) {
        const auto& grape = random.Pick(pool);
        // A grape already taken costs a draw but adds nothing, so the text lists each grape once,
        // in the order drawn.
        if (!taken.insert(grape).second) continue;
        if (!text.empty()) text += ", ";
        text += grape;
    }
    return text;
}

double Price(SeededRandom& random) {
    // Mostly everyday wines, a tail of great ones up to 150 €.
    int euros = random.Chance(85) ? random.Between(4, 35) : random.Between(36, 149);
    static const int cents[] = {0, 50, 90, 95};
    // The bound 4 must follow the size of cents. Dividing by 100.0 rather than 100 keeps the
    // fraction: 12 euros and 90 cents give 12.9, where whole division would give 12.
    return euros + cents[random.Below(4)] / 100.0;
}

// Makes one wine, with fields filled in an order that later ones rely on. Many draws sit behind a
// condition, such as a rare EAN or a pictogram for reds, so the number of draws varies from wine
// to wine. A wine can therefore not be made again alone from its id: the stream and the set of
// used EANs must first have passed through all the wines before it.
SampleWine MakeWine(SeededRandom& random, int id, bool inFair, std::set<std::string>& usedEans) {
    SampleWine wine;
    wine.id = id;
    // The prefix is what marks a wine as in the fair or outside it. The id is padded to four
    // digits: 7 gives "ZEV21-0007" in the fair, and 801 gives "ZEV19-0801" outside it.
    wine.idVantor = inFair ? fmt::format("ZEV21-{:04}", id) : fmt::format("ZEV19-{:04}", id);
    wine.ean = UniqueEan(random, usedEans);
    if (random.Chance(15)) wine.eanMultiple = UniqueEan(random, usedEans);
    if (random.Chance(15)) wine.eanCarton = UniqueEan(random, usedEans);

    const Region& region = random.Pick(Regions());
    // Drawing the region first gives each region a like share, however many appellations it has.
    // With even picks, Champagne, alone in its region, gets one wine in 10, while Pauillac, one of
    // eight, gets one in 80.
    const Appellation& appellation = random.Pick(region.appellations);
    wine.region = region.name;
    wine.pays = "France";
    wine.appellation = appellation.name;
    wine.couleur = PickColour(random, appellation.colours);
    // A wine that is neither red nor white is a rosé; the choices below rely on this. The strings
    // must match those PickColour returns.
    bool red = wine.couleur == "Rouge";
    bool white = wine.couleur == "Blanc";
    // Sparkling wines are known by name alone: "Champagne" exactly, or a name that starts with
    // "Crémant", which is what rfind from position 0 tests. A sparkling appellation added under
    // another name needs a test here.
    bool sparkling = appellation.name == "Champagne" || appellation.name.rfind("Crémant", 0) == 0;
    // Rosés take the red list, which is why Tavel, made only as rosé, fills redGrapes.
    wine.cepages = Grapes(random, white ? appellation.whiteGrapes : appellation.redGrapes);

    std::string name = random.Pick(estatePrefixes) + " " + random.Pick(estateNames);
    wine.domaineLibelle = random.Chance(25) ? "Domaine " + random.Pick(families) : name;
    wine.histoireDomaine = random.Chance(90) ? random.Pick(histories) + random.Pick(historyEndings) : "";
    // Most sparkling wines are blends of several years.
    wine.millesime = random.Chance(sparkling ? 70 : 8) ? "" : Vintage(random);
    // Needs the colour, appellation, estate and vintage set above. The space before the vintage
    // belongs to the optional part, so a wine without one does not end in a space: "Vin Rouge
    // Pauillac Château Belcastel 2018" or "Vin Rouge Pauillac Château Belcastel".
    wine.libelle = "Vin " + wine.couleur + " " + wine.appellation + " " + wine.domaineLibelle +
                   (wine.millesime.empty() ? "" : " " + wine.millesime);
    wine.conditionnement = random.Chance(10) ? "Magnum 150 cl" : "Bouteille 75 cl";
    // Only 75 cl bottles may be sold by six. The size is tested first, so a magnum makes no draw
    // here.
    if (wine.conditionnement != "Magnum 150 cl" && random.Chance(20)) wine.colisage = "vendu par 6";
    wine.niveauGarde = random.Between(1, 3);
    wine.gardeTexte = random.Pick(gardeTexts);
    // Halving a whole number gives steps of half a degree between 11 and 15: 25 becomes 12.5. The
    // 2.0 keeps the half.
    wine.alcool = random.Between(22, 30) / 2.0;
    wine.noteStructure = random.Between(1, 5);
    wine.noteAromes = random.Between(1, 5);
    // The score and its comment come together, so a wine never has the comment without a score.
    if (random.Chance(40)) {
        wine.noteRvf = random.Between(26, 38) / 2.0;
        wine.commentairePepiteRvf = random.Pick(rvfComments);
    }
    wine.prixVente = Price(random);
    if (inFair && random.Chance(30)) wine.mecaniquePromo = random.Pick(promos);
    wine.robe = random.Pick(red ? redDress : white ? whiteDress : roseDress);
    const Words& noses = red ? redNose : white ? whiteNose : roseNose;
    wine.nez = random.Pick(noses) + " À l’aération, " + random.Pick(aerations);
    // Sparkling is tested before colour, so a white Champagne gets bubbles rather than a still
    // white's mouth. Still rosés share the white list.
    wine.bouche = random.Pick(sparkling ? sparklingMouths
                              : red     ? redMouths
                                        : whiteMouths) +
                  " " + random.Pick(finishes);
    // Red comes first, then sparkling; still whites and still rosés share the last range.
    wine.temperatureService = red ? "16-18 °C" : sparkling ? "6-8 °C" : "8-10 °C";

    // The colour stands before the draw in these conditions, so a wine of the wrong colour skips
    // the draw altogether. Swapping the two sides would keep the odds but change the catalogue a
    // seed gives.
    wine.pictoAperitif = !red && random.Chance(60);
    wine.pictoBarbecue = red && random.Chance(40);
    wine.pictoViandeRouge = red && random.Chance(60);
    wine.pictoFromage = random.Chance(40);
    wine.pictoVolaille = random.Chance(35);
    wine.pictoPoisson = !red && random.Chance(60);
    wine.pictoCrustace = !red && random.Chance(40);
    wine.pictoDessert = random.Chance(8);
    wine.pictoCharcuterie = random.Chance(30);
    wine.pictoGibier = red && random.Chance(25);
    wine.pictoVegan = random.Chance(20);
    wine.pictoNuvel = random.Chance(10);
    wine.pictoHve3 = random.Chance(20);
    wine.pictoVigneronIndependant = random.Chance(20);
    wine.pictoPepites = random.Chance(10);
    wine.pictoGuideHachette = random.Chance(12);
    // Depends on the Hachette guide pictogram set just above, so it must stay after it. About 30%
    // of 12%, or 3.6% of the wines, have both.
    wine.pictoCoupDeCoeurHachette = wine.pictoGuideHachette && random.Chance(30);
    wine.valcresse = random.Chance(8);
    if (random.Chance(25)) {
        static const Words metals = {"d’Or", "d’Argent", "de Bronze"};
        wine.pictoMedailles = true;
        // The metals carry their own "d’" or "de" to read well after "Médaille", as in "Médaille
        // d’Or Concours Mondial de Bruxelles 2020". The pictogram and the text are set together,
        // so one never appears without the other.
        wine.medailles = "Médaille " + random.Pick(metals) + " " + random.Pick(medalContests) + " " +
                         std::to_string(random.Between(2019, 2021));
    }
    wine.pictoBio = random.Chance(18);
    if (random.Chance(93)) {
        wine.cover = fmt::format("media/wines/{}.png", id);
        // Two to four pictures: the bottle and its label, and for most the estate and its cellar.
        const bool bottleOnly = random.Chance(30);
        // The cover is also the first picture of the list. Wines that miss the 93% draw get
        // neither a cover nor pictures.
        wine.images = {wine.cover, fmt::format("media/wines/{}-etiquette.png", id)};
        if (!bottleOnly) wine.images.push_back(fmt::format("media/wines/{}-domaine.png", id));
        // The cellar goes by the id's parity and makes no draw. When bottleOnly is false, wine 12
        // has four pictures and wine 13 has three.
        if (!bottleOnly && id % 2 == 0) wine.images.push_back(fmt::format("media/wines/{}-cave.png", id));
    }
    // A short video for a share of the fair's wines, made at seeding (backend/server/SampleVideos).
    if (inFair && id % 64 == 1) wine.videos = {fmt::format("media/videos/{}.mp4", id)};
    // The second draw happens only when the first fails, so its 20% applies to the remaining 90%:
    // about 10% of the wines are out of stock, 18% are low and 72% are well stocked.
    wine.currentStock = random.Chance(10)   ? 0
                        : random.Chance(20) ? random.Between(1, 30)
                                            : random.Between(31, 400);
    return wine;
}

} // namespace

// Ids run from 1 without gaps, so the wine with a given id stands at index id - 1: the fair's
// wines have ids 1 to 800 and the others 801 to 1000. The set of used EANs starts empty on each
// call, so codes are unique within one catalogue, not across two.
std::vector<SampleWine> SampleCatalogue::Generate(std::uint64_t seed) {
    SeededRandom random(seed);
    std::set<std::string> usedEans;
    std::vector<SampleWine> wines;
    wines.reserve(FairWineCount + OtherWineCount);
    for (int i = 0; i < FairWineCount + OtherWineCount; ++i)
        wines.push_back(MakeWine(random, i + 1, i < FairWineCount, usedEans));
    return wines;
}

// The wines write themselves in turn into one shared writer, between the opening and the closing
// of the array, and keep the order of the vector. An empty vector gives an array with no elements.
std::string SampleCatalogue::ToJsonArray(const std::vector<SampleWine>& wines) {
    Engine::Json::JsonWriter writer;
    writer.BeginArray();
    for (const auto& wine : wines) wine.Write(writer);
    writer.EndArray();
    return writer.Take();
}

// Weights the digits 1, 3, 1, 3 from the left, then adds the digit that brings the sum to a
// multiple of 10. For "312345678901" the sum is 101, so the digit is 9 and the result
// "3123456789019". The caller must pass exactly twelve decimal digits, since neither the length
// nor the characters are checked.
std::string SampleCatalogue::WithCheckDigit(const std::string& twelveDigits) {
    int sum = 0;
    for (std::size_t i = 0; i < twelveDigits.size(); ++i)
        sum += (twelveDigits[i] - '0') * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 handles a sum that is already a multiple of 10: 10 - 0 would give 10, which
    // is not a digit, and becomes 0.
    return twelveDigits + static_cast<char>('0' + (10 - sum % 10) % 10);
}

} // namespace Backend
