/*
 * Builds a wine from one JSON record of the catalogue API and answers questions about it. Read
 * picks the members out in one pass, converts the numbers and flags, collects the texts and
 * pictogram keys in a WineTextBlock, and keeps the laid-out block with the wine. The getters
 * format those fields for display. What depends on the rest of the app, such as favourites, cart,
 * rating, pictograms and stock, goes through functions in WineServices, which are tested first
 * because they may be unset. A stock answer arrives later by callback and is passed on as an
 * event.
 */
#include "app/api/Models/Wine.h"

#include "app/api/Models/WineServices.h"
#include "app/api/Models/WineTextBlock.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/StaticMethods.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/strings/Ascii.h"
#include "engine/strings/Culture.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <memory>
#include <new>
#include <span>

namespace API::Models {

namespace {

using Engine::Json::JsonValue;

// The search goes on after the inserted text, so a replacement that contains the searched text is
// not replaced again. The searched text must not be empty: an empty one matches at every position
// and the loop would not end.
std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// Every key a wine resource is read from, in the order the catalogue API writes them.
constexpr std::string_view RecordKeys[] = {"id",
                                           "idVantor",
                                           "ean",
                                           "millesime",
                                           "libelle",
                                           "conditionnement",
                                           "colisage",
                                           "couleur",
                                           "niveauGarde",
                                           "gardeTexte",
                                           "region",
                                           "pays",
                                           "appellation",
                                           "domaineLibelle",
                                           "histoireDomaine",
                                           "cepages",
                                           "alcool",
                                           "noteStructure",
                                           "noteAromes",
                                           "noteRvf",
                                           "commentairePepiteRvf",
                                           "prixVente",
                                           "mecaniquePromo",
                                           "robe",
                                           "nez",
                                           "bouche",
                                           "temperatureService",
                                           "pictoAperitif",
                                           "pictoBarbecue",
                                           "pictoViandeRouge",
                                           "pictoFromage",
                                           "pictoVolaille",
                                           "pictoPoisson",
                                           "pictoCrustace",
                                           "pictoDessert",
                                           "pictoCharcuterie",
                                           "pictoGibier",
                                           "pictoVegan",
                                           "pictoNuvel",
                                           "pictoHve3",
                                           "pictoVigneronIndependant",
                                           "pictoPepites",
                                           "pictoGuideHachette",
                                           "pictoCoupDeCoeurHachette",
                                           "valcresse",
                                           "pictoMedailles",
                                           "medailles",
                                           "pictoBio",
                                           "cover",
                                           "videos",
                                           "images"};
constexpr std::size_t KeyCount = std::size(RecordKeys);

// The slot of a key of the table, found while compiling: a key missing from the table does not compile.
consteval std::size_t Key(std::string_view key) {
    // The slot is the place in the table, so Key("ean") is 2. Moving or inserting a key shifts the
    // slots without an edit in Read, since nothing there writes a slot as a number.
    for (std::size_t at = 0; at < KeyCount; ++at)
        if (RecordKeys[at] == key) return at;
    // Never thrown at run time: reaching it means the call is no constant expression, and that is
    // what stops the compilation.
    throw "not a key of a wine resource";
}

// The members of one record by slot, found in one pass over the object.
class Fields {
public:
    // The array follows the table, one value for each key at the same index, which is why its size
    // is KeyCount and the slots from Key fit it.
    explicit Fields(const JsonValue& record) { record.MembersByKey(RecordKeys, _values); }
    const JsonValue& operator[](std::size_t slot) const { return _values[slot]; }

private:
    std::array<JsonValue, KeyCount> _values;
};

// Numbers may also come as text, read with invariant conventions (decimal point).
double Number(const JsonValue& value) {
    // Text that is not a number gives 0, and so does a value that is neither number nor text, so
    // one odd member does not spoil the whole record.
    if (value.IsNumber()) return value.GetDouble();
    if (value.IsString())
        return Engine::Strings::Culture::Invariant().ParseNumber(value.GetStringView()).value_or(0.0);
    return 0.0;
}
// Goes through double, which holds every 32-bit int exactly, so ids lose nothing. A fraction is
// cut, not rounded: 2.9 becomes 2.
int Int(const JsonValue& value) { return int(Number(value)); }
float Float(const JsonValue& value) { return float(Number(value)); }
bool Bool(const JsonValue& value) { return value.GetBool(false); }

// Pictogram keys gathered on the stack before they go to the record's block, room for `Capacity` of them.
template <std::size_t Capacity> class KeyList {
public:
    // Never a key twice, nor one past the room there is.
    void Add(std::string_view key) {
        // Only the used part is searched, since the slots after it hold no key yet. When the list
        // is full the key is dropped without a word, so Capacity must cover every key that can be
        // added.
        const auto used = _keys.begin() + std::ptrdiff_t(_count);
        if (_count < Capacity && std::find(_keys.begin(), used, key) == used) _keys[_count++] = key;
    }
    // The span points into this object, so it has to be used while the list is alive.
    std::span<const std::string_view> Keys() const { return {_keys.data(), _count}; }

private:
    // Views only: the characters must outlive the list, as those of the string literals used here
    // do.
    std::array<std::string_view, Capacity> _keys;
    std::size_t _count = 0;
};

bool Contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// `word` (lower-case ASCII) in `text` in any letter case; only ASCII letters can lower to ASCII letters.
bool ContainsAsciiWord(std::string_view text, std::string_view word) {
    // Only the letter from the text is lowered, so an upper-case letter in the word would never
    // match. With "par 6" as the word, "Carton PAR 6" is a match.
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [](char a, char b) { return Engine::Strings::Ascii::ToLower(a) == b; }) != text.end();
}

// Gives the fewest digits that read back as the same float, with a decimal point in any locale:
// 0.1f becomes 0.1, where its value as a double would show 0.10000000149011612. The result has no
// closing zero, so the string is cut at the returned pointer.
std::string ShortestFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// The pictogram keys of a record, from its flags, medal text and country.
struct PictoLists {
    WineTextList& food;
    WineTextList& category;
    WineTextList& thumbnails;
};
// Works on flags already read into the wine, so Read has to set them first. Each list is gathered
// on the stack and given to the block in one call, and the keys keep the order in which they are
// added here.
void AddPictoLists(const WineFields& wine, WineTextBlock& block, std::string_view medals,
                   std::string_view countryName, const PictoLists& lists) {
    // The order of this table is the order of the keys in the food list.
    const std::pair<bool, std::string_view> meals[] = {
        {wine.pictoFoodAperitif, "pictoFoodAperitif"},     {wine.pictoFoodBarbecue, "pictoFoodBarbecue"},
        {wine.pictoFoodRedMeat, "pictoFoodRedMeat"},       {wine.pictoFoodCheese, "pictoFoodCheese"},
        {wine.pictoFoodWhiteMeat, "pictoFoodWhiteMeat"},   {wine.pictoFoodFish, "pictoFoodFish"},
        {wine.pictoFoodCrustacean, "pictoFoodCrustacean"}, {wine.pictoFoodDessert, "pictoFoodDessert"},
        {wine.pictoFoodDeliMeat, "pictoFoodDeliMeat"},     {wine.pictoFoodWildMeat, "pictoFoodWildMeat"},
        {wine.pictoFoodVegetable, "pictoFoodVegetable"}};
    // One slot for each flag of the table, so a flag added there gets its room without another
    // edit.
    KeyList<std::size(meals)> food;
    for (const auto& [flag, key] : meals)
        if (flag) food.Add(key);
    block.AddConstants(lists.food, food.Keys());

    const std::pair<bool, std::string_view> labels[] = {{wine.pictoValcresse, "pictoValcresse"},
                                                        {wine.isVigneronInde, "isVigneronInde"},
                                                        {wine.isHve3, "isHve3"},
                                                        {wine.pictoNuvel, "pictoNuvel"},
                                                        {wine.sellBy6, "sellBy6"}};
    // The guide keys, a medal, the organic key, then the labels; the thumbnails take a medal and the
    // organic key.
    constexpr std::size_t GuideKeys = 2, MedalKeys = 1, OrganicKeys = 1;
    // That makes 2 + 1 + 1 + 5 = 9 slots. A new label widens the list by itself, but another guide
    // key needs GuideKeys raised, or the last key added could be dropped.
    KeyList<GuideKeys + MedalKeys + OrganicKeys + std::size(labels)> category;
    KeyList<MedalKeys + OrganicKeys> thumbnails;
    // Used for the keys that belong in both lists; the guide keys and labels go to the category
    // list alone.
    const auto both = [&](std::string_view key) {
        category.Add(key);
        thumbnails.Add(key);
    };
    if (wine.pictoHachette) category.Add("pictoHachette");
    if (wine.pictoCoupDeCoeur) category.Add("pictoCoupDeCoeur");
    if (wine.pictoMedaille) {
        // At most one medal key is added, the first that matches: a text with both "Or" and
        // "Argent" gives MedalGold. A text with none of the three words adds nothing, even though
        // the flag is set.
        if (Contains(medals, "Or"))
            both("MedalGold");
        else if (Contains(medals, "Argent"))
            both("MedalSilver");
        else if (Contains(medals, "Bronze"))
            both("MedalBronze");
    }
    if (wine.isBio) both(Contains(countryName, "France") ? "BioFR" : "Bio");
    for (const auto& [flag, key] : labels)
        if (flag) category.Add(key);
    block.AddConstants(lists.category, category.Keys());
    block.AddConstants(lists.thumbnails, thumbnails.Keys());
}

} // namespace

// The parsed document ends with this constructor, so Read must leave nothing in the wine that
// points into it.
Wine::Wine(std::string_view data) {
    const auto document = Engine::Json::JsonDocument::Parse(data);
    Read(document.Root());
}

Wine::Wine(JsonValue json) { Read(json); }

// Gives new wines with the same fields, in the same order, so that the receiver of a cached answer
// can change its records without touching the cached ones. Each element must be a non-null Wine:
// any other kind of wine object makes the cast throw std::bad_cast.
std::vector<std::shared_ptr<Interfaces::IWineObject>>
Wine::NewRecords(std::span<const std::shared_ptr<Interfaces::IWineObject>> wines) {
    // One block for all the records and one count for the lot: a cache hit of 800 wines costs two
    // allocations, not 800.
    class Records {
    public:
        // This is raw memory: no Wine exists in it until Add builds one. The alignment passed here
        // has to be the one passed to operator delete.
        explicit Records(std::size_t capacity)
            : _records(static_cast<Wine*>(
                  ::operator new(capacity * sizeof(Wine), std::align_val_t(alignof(Wine))))) {}
        // A copied Records would destroy the same wines and free the same block twice.
        Records(const Records&) = delete;
        Records& operator=(const Records&) = delete;
        // Wines built by placement new are not destroyed by freeing the memory, so their
        // destructors are run by hand first, over the used part only.
        ~Records() {
            std::destroy_n(_records, _count);
            ::operator delete(_records, std::align_val_t(alignof(Wine)));
        }
        // Only the WineFields part is copied. There is no check for room, so Add may be called at
        // most as many times as the capacity asked for.
        Wine* Add(const Wine& wine) {
            return new (_records + _count++) Wine(static_cast<const WineFields&>(wine));
        }

    private:
        Wine* _records;
        std::size_t _count = 0;
    };
    auto records = std::make_shared<Records>(wines.size());
    std::vector<std::shared_ptr<Interfaces::IWineObject>> copies;
    copies.reserve(wines.size());
    // Each pointer leads to its own wine but shares the count of the whole block. The block is
    // freed when the last copy goes, so keeping one wine of 800 keeps the memory of all 800.
    for (const auto& wine : wines)
        copies.emplace_back(records, records->Add(dynamic_cast<const Wine&>(*wine)));
    return copies;
}

// Each text is added to one WineTextBlock together with the field it belongs to, and the block is
// laid out at the end. Numbers and flags are set at once. The order of the steps matters near the
// end, where later ones use the views and flags taken earlier.
void Wine::Read(JsonValue record) {
    const Fields json(record);
    WineTextBlock texts;
    const std::string& base = Static::AppData::Settings().ServerBasePath;

    id = Int(json[Key("id")]);
    // The identifier itself is not kept, only whether it holds this mark. The flag decides whether
    // GetStockStatus asks at all and whether the cover may stand in for missing images.
    zev21 = Contains(texts.Text(json[Key("idVantor")]), "ZEV21");
    texts.Add(ean, json[Key("ean")]);
    texts.Add(year, json[Key("millesime")]);
    texts.Add(designation, json[Key("libelle")]);
    // The view is kept for the sale-by-six test further down; the country and medal views are kept
    // likewise, for the pictogram lists.
    const std::string_view packaging = texts.Add(volume, json[Key("conditionnement")]);
    texts.Add(color, json[Key("couleur")]);
    garde = Int(json[Key("niveauGarde")]);
    texts.Add(gardeText, json[Key("gardeTexte")]);
    texts.Add(region, json[Key("region")]);
    const std::string_view countryName = texts.Add(country, json[Key("pays")]);
    texts.Add(appellation, json[Key("appellation")]);
    texts.Add(domain, json[Key("domaineLibelle")]);
    texts.Add(domainHistory, json[Key("histoireDomaine")]);
    texts.Add(variety, json[Key("cepages")]);
    alcoholLevel = Float(json[Key("alcool")]);
    structureMark = Int(json[Key("noteStructure")]);
    aromeMark = Int(json[Key("noteAromes")]);
    rvfMark = Float(json[Key("noteRvf")]);
    texts.Add(rvfComment, json[Key("commentairePepiteRvf")]);
    price = Float(json[Key("prixVente")]);
    texts.Add(promo, json[Key("mecaniquePromo")]);
    texts.Add(dress, json[Key("robe")]);
    texts.Add(nose, json[Key("nez")]);
    texts.Add(mouth, json[Key("bouche")]);
    texts.Add(temperature, json[Key("temperatureService")]);
    pictoFoodAperitif = Bool(json[Key("pictoAperitif")]);
    pictoFoodBarbecue = Bool(json[Key("pictoBarbecue")]);
    pictoFoodRedMeat = Bool(json[Key("pictoViandeRouge")]);
    pictoFoodCheese = Bool(json[Key("pictoFromage")]);
    pictoFoodWhiteMeat = Bool(json[Key("pictoVolaille")]);
    pictoFoodFish = Bool(json[Key("pictoPoisson")]);
    pictoFoodCrustacean = Bool(json[Key("pictoCrustace")]);
    pictoFoodDessert = Bool(json[Key("pictoDessert")]);
    pictoFoodDeliMeat = Bool(json[Key("pictoCharcuterie")]);
    pictoFoodWildMeat = Bool(json[Key("pictoGibier")]);
    pictoFoodVegetable = Bool(json[Key("pictoVegan")]);
    pictoNuvel = Bool(json[Key("pictoNuvel")]);
    isHve3 = Bool(json[Key("pictoHve3")]);
    isVigneronInde = Bool(json[Key("pictoVigneronIndependant")]);
    pictoPepite = Bool(json[Key("pictoPepites")]);
    pictoHachette = Bool(json[Key("pictoGuideHachette")]);
    pictoCoupDeCoeur = Bool(json[Key("pictoCoupDeCoeurHachette")]);
    pictoValcresse = Bool(json[Key("valcresse")]);
    pictoMedaille = Bool(json[Key("pictoMedailles")]);
    const std::string_view medals = texts.Add(pictoMedailleText, json[Key("medailles")]);
    isBio = Bool(json[Key("pictoBio")]);
    const std::string_view cover = texts.Text(json[Key("cover")]);
    // With no cover nothing is added, so the field is not made from the base path alone.
    if (!cover.empty()) texts.Add(coverImagePath, cover, base);
    texts.AddPaths(videosPath, json[Key("videos")], base);
    const JsonValue& images = json[Key("images")];
    // A marked wine without images gets its cover as its only media image, passed as a list of
    // one. In the other cases the images member decides, even when it is empty.
    if (zev21 && images.Size() == 0 && !cover.empty())
        texts.AddList(mediaImagesPath, {&cover, 1}, base);
    else
        texts.AddPaths(mediaImagesPath, images, base);
    // The sale by six is told either in the packaging text or, apart from it, in the sale unit.
    sellBy6 = ContainsAsciiWord(packaging, "par 6") ||
              ContainsAsciiWord(texts.Text(json[Key("colisage")]), "par 6");
    // Has to follow the flags, because it reads them from this wine: sellBy6, set just above, is
    // one of the category labels. It also has to come before Layout, because it adds its lists to
    // the same block.
    AddPictoLists(*this, texts, medals, countryName,
                  {pictosFoodList, pictosCategoryList, pictosThumbnailsList});
    // The wine holds on to the block its texts were laid out in.
    _block = texts.Layout();
}

// Writes the wine under its own field names, not those of the catalogue API: the year is "year"
// here but "millesime" in Read. The text therefore cannot be handed back to the constructor as a
// record.
std::string Wine::GetJsonObject() const {
    Engine::Json::JsonWriter w;
    // Records average about 2 KB (1.6 MB for 800 wines), so 4096 leaves room for a longer one
    // before the buffer has to grow.
    w.Reserve(4096);
    // Written raw, because the shortest text of a finite float is already a valid JSON number:
    // 13.5 goes out as 13.5, without quotes.
    const auto number = [&w](const char* key, float value) { w.Key(key).Raw(ShortestFloat(value)); };
    w.BeginObject();
    w.Key("id").Int(id).Key("zev21").Bool(zev21).Key("ean").String(ean).Key("year").String(year);
    w.Key("designation").String(designation).Key("volume").String(volume).Key("color").String(color);
    w.Key("garde").Int(garde).Key("gardeText").String(gardeText).Key("region").String(region);
    w.Key("country").String(country).Key("appellation").String(appellation).Key("domain").String(domain);
    w.Key("domainHistory").String(domainHistory).Key("variety").String(variety);
    number("alcoholLevel", alcoholLevel);
    w.Key("structureMark").Int(structureMark).Key("aromeMark").Int(aromeMark);
    number("rvfMark", rvfMark);
    w.Key("rvfComment").String(rvfComment);
    number("price", price);
    w.Key("promo").String(promo).Key("dress").String(dress).Key("nose").String(nose).Key("mouth").String(
        mouth);
    w.Key("temperature")
        .String(temperature)
        .Key("pairing")
        .String(pairing)
        .Key("structure")
        .String(structure);
    w.Key("expression").String(expression);
    w.Key("pictosFoodList")
        .StringArray(pictosFoodList)
        .Key("pictosCategoryList")
        .StringArray(pictosCategoryList);
    w.Key("pictosThumbnailsList").StringArray(pictosThumbnailsList);
    w.Key("pictoFoodAperitif").Bool(pictoFoodAperitif).Key("pictoFoodBarbecue").Bool(pictoFoodBarbecue);
    w.Key("pictoFoodRedMeat").Bool(pictoFoodRedMeat).Key("pictoFoodCheese").Bool(pictoFoodCheese);
    w.Key("pictoFoodWhiteMeat").Bool(pictoFoodWhiteMeat).Key("pictoFoodFish").Bool(pictoFoodFish);
    w.Key("pictoFoodCrustacean").Bool(pictoFoodCrustacean).Key("pictoFoodDessert").Bool(pictoFoodDessert);
    w.Key("pictoFoodDeliMeat").Bool(pictoFoodDeliMeat).Key("pictoFoodWildMeat").Bool(pictoFoodWildMeat);
    w.Key("pictoFoodVegetable").Bool(pictoFoodVegetable).Key("pictoNuvel").Bool(pictoNuvel);
    w.Key("sellBy6").Bool(sellBy6).Key("isHve3").Bool(isHve3).Key("isVigneronInde").Bool(isVigneronInde);
    w.Key("pictoPepite").Bool(pictoPepite).Key("pictoHachette").Bool(pictoHachette);
    w.Key("pictoCoupDeCoeur").Bool(pictoCoupDeCoeur).Key("pictoValcresse").Bool(pictoValcresse);
    w.Key("pictoMedaille").Bool(pictoMedaille).Key("pictoMedailleText").String(pictoMedailleText);
    w.Key("isBio")
        .Bool(isBio)
        .Key("coverImagePath")
        .String(coverImagePath)
        .Key("smallCoverPath")
        .String(smallCoverPath);
    w.Key("videosPath").StringArray(videosPath).Key("mediaImagesPath").StringArray(mediaImagesPath);
    // Written as the number of the enum, so LowStok goes out as 1 and a wine not yet asked for as
    // 4, provided it starts as Unknown.
    w.Key("stockStatus").Int(int(stockStatus));
    w.EndObject();
    return w.Take();
}

// Each phrase is removed wherever it stands, together with the space after it: "Vin Rouge Château
// X" becomes "Château X". The space is part of the match, so a designation that is just "Vin
// Rouge" stays whole and the name does not end up empty.
std::string Wine::GetDisplayName() const {
    std::string name(designation);
    for (const char* word : {"Vin Rouge ", "Vin Blanc ", "Vin Rosé "}) name = ReplaceAll(name, word, "");
    return name;
}

// The mark is written in the user's culture, so 15.5 reads 15,5/20 in French.
std::string Wine::GetRvfRateString() const {
    return Engine::Strings::Culture::Current().FormatShortest(rvfMark) + "/20";
}

// Without a rating service the result is -1, which a caller can tell from a rate of 0.
float Wine::GetRate() const {
    const auto& rating = WineServices::Current().rating;
    return rating ? rating(id) : -1.0f;
}

std::string Wine::GetPrice() const { return Engine::Strings::Culture::Current().FormatNumber(price, 2); }

std::string Wine::GetCountry() const { return Static::StaticMethods::UppercaseFirst(country); }

std::string Wine::GetRegion() const { return Static::StaticMethods::UppercaseFirst(region); }

std::string Wine::GetAlcoholLevel() const {
    return Engine::Strings::Culture::Current().FormatShortest(alcoholLevel) + "°";
}

// The quotes are added only around a real comment, so an empty one does not show as a bare pair of
// quotes.
std::string Wine::GetRvfComment() const {
    return rvfComment.empty() ? "" : std::string("\"").append(rvfComment).append("\"");
}

// Needs both parts: a domain without a history, or the reverse, gives an empty text and no
// dangling colon.
std::string Wine::GetDomainDescription() const {
    if (domain.empty() || domainHistory.empty()) return "";
    return std::string(domain).append(" : ").append(domainHistory);
}

// Nothing is stored in the wine: the answer is asked for on each call, and without a service it is
// no.
bool Wine::IsInFavorites() const {
    const auto& isIn = WineServices::Current().isInFavorites;
    return isIn && isIn(id);
}

bool Wine::IsInCart() const {
    const auto& isIn = WineServices::Current().isInCart;
    return isIn && isIn(*this);
}

int Wine::GetCartAmount() const {
    const auto& amount = WineServices::Current().cartAmount;
    return amount ? amount(*this) : 0;
}

// Takes the full category list, while the thumbnails below take the short one of at most two keys,
// a medal and the organic key.
std::vector<std::shared_ptr<Engine::Sprite>> Wine::GetPictosForMiniatures() const {
    const auto& pictos = WineServices::Current().pictos;
    return pictos ? pictos(pictosCategoryList) : std::vector<std::shared_ptr<Engine::Sprite>>{};
}

std::vector<std::shared_ptr<Engine::Sprite>> Wine::GetPictosForThumbnails() const {
    const auto& pictos = WineServices::Current().pictos;
    return pictos ? pictos(pictosThumbnailsList) : std::vector<std::shared_ptr<Engine::Sprite>>{};
}

// The list takes a reference, so a null pointer is dropped here, as it is on removal.
void Wine::AddWineObjectListener(Interfaces::IWineObjectListener* wineObjectListener) {
    if (wineObjectListener) _wineObjectListeners.Add(*wineObjectListener);
}

void Wine::RemoveWineObjectListener(Interfaces::IWineObjectListener* wineObjectListener) {
    if (wineObjectListener) _wineObjectListeners.Remove(*wineObjectListener);
}

// The id is appended directly, so the configured address has to end exactly where the id belongs.
std::string Wine::GetUrl() const {
    return Static::AppData::Settings().ReservationSiteUrl + std::to_string(id);
}

// Accepts a whole number with blanks around it and gives -1 for anything else: " 2019 " gives
// 2019, while an empty text, "2019 bio" or a number too large for an int gives -1.
int Wine::GetYear() const {
    const std::string_view text = year;
    std::size_t begin = text.find_first_not_of(" \t");
    if (begin == std::string_view::npos) return -1;
    // One past the last character that is not a blank. The search cannot fail here, since the test
    // above has already found such a character.
    const std::size_t end = text.find_last_not_of(" \t") + 1;
    // from_chars takes a minus sign but no plus sign, so a plus is stepped over. A lone plus
    // leaves nothing to read and ends as -1.
    if (text[begin] == '+') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
    // The pointer must have reached the end, or a text that merely starts with digits would pass
    // for a year.
    return ec == std::errc() && ptr == text.data() + end ? value : -1;
}

// Builds one line for each known detail, as in "- Couleur : <b>Rouge</b>". Empty texts are left
// out, but the alcohol line has no such test and is there even for a level of 0.
std::string Wine::GetDetails() const {
    std::string details;
    const auto line = [&details](std::string_view label, std::string_view value) {
        details.append("- ").append(label).append(" : <b>").append(value).append("</b>\n");
    };
    if (!color.empty()) line("Couleur", Static::StaticMethods::UppercaseFirst(color));
    if (!region.empty()) line("Région", region);
    if (!appellation.empty()) line("Appellation", appellation);
    // The parsed year only decides whether the line appears, which keeps out words and 0; what is
    // shown is the text of the record.
    if (GetYear() > 0) line("Millésime", year);
    if (!variety.empty()) line("Cépages", variety);
    if (!pictoMedailleText.empty()) line("Médailles", pictoMedailleText);
    line("Taux d’alcool", GetAlcoholLevel());
    if (const std::string keeping = GetGarde(); !keeping.empty()) line("Conseil de garde", keeping);
    return details;
}

// A text in the record wins over the level. Only levels 1 to 3 have a wording, so a level of 0,
// which is also what an unreadable one becomes, gives an empty text and GetDetails drops the line.
std::string Wine::GetGarde() const {
    if (!gardeText.empty()) return std::string(gardeText);
    switch (garde) {
    case 1:
        return "0 à 2 ans";
    case 2:
        return "2 à 5 ans";
    case 3:
        return "5 à 10 ans";
    default:
        return "";
    }
}

// Returns what is known now and, if that is Unknown, asks the service; the answer comes through
// onStockStatusReceived. A known status is not asked for again, but an Unknown answer leaves the
// next call free to ask once more.
Managers::StockStatus Wine::GetStockStatus() {
    if (!zev21) return Managers::StockStatus::Unknown;
    if (stockStatus != Managers::StockStatus::Unknown) return stockStatus;
    // The callback may come after the wine has gone, so it holds a weak reference to this small
    // shared pointer, not the wine's address. When the wine ends, the lock fails and the answer is
    // dropped. It is made on the first question, so wines that are never asked about do not pay
    // for it.
    if (!_self) _self = std::make_shared<Wine*>(this);
    if (const auto& ask = WineServices::Current().stockStatus)
        ask(std::string(ean), [self = std::weak_ptr<Wine*>(_self)](Managers::StockStatus status) {
            if (auto wine = self.lock()) (*wine)->OnStockStatusReceived(status);
        });
    // Read again after the call, so a service that answers at once has its status returned here.
    return stockStatus;
}

// The field is set before the event, so a handler that calls GetStockStatus sees the new status.
void Wine::OnStockStatusReceived(Managers::StockStatus status) {
    stockStatus = status;
    onStockStatusReceived.Invoke(status);
}

// The operation is a pointer to a listener method, which lets the seven notifications below share
// one loop.
void Wine::Notify(void (Interfaces::IWineObjectListener::*operation)()) {
    _wineObjectListeners.ForEach(
        [operation](Interfaces::IWineObjectListener& listener) { (listener.*operation)(); });
}

// These only pass the event on to the listeners and change nothing in the wine: IsInCart and
// IsInFavorites go on asking the services, so the cart or favourites should be up to date before
// the call.
void Wine::OnAddedToCart() { Notify(&Interfaces::IWineObjectListener::OnAddedToCart); }
void Wine::OnRemovedFromCart() { Notify(&Interfaces::IWineObjectListener::OnRemovedFromCart); }
void Wine::OnCartAmountChanged() { Notify(&Interfaces::IWineObjectListener::OnCartAmountChanged); }
void Wine::OnAddedToFavorites() { Notify(&Interfaces::IWineObjectListener::OnAddedToFavorites); }
void Wine::OnRemoveFromFavorites() { Notify(&Interfaces::IWineObjectListener::OnRemoveFromFavorites); }
void Wine::OnAddedToHistory() { Notify(&Interfaces::IWineObjectListener::OnAddedToHistory); }
void Wine::OnRemoveFromHistory() { Notify(&Interfaces::IWineObjectListener::OnRemoveFromHistory); }

} // namespace API::Models
