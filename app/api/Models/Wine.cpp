#include "app/api/Models/Wine.h"

#include "app/api/Models/WineServices.h"
#include "app/core/Static/AppData.h"
#include "app/core/Static/StaticMethods.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/text/Culture.h"

#include <algorithm>
#include <charconv>

namespace API::Models {

namespace {

using Engine::Json::JsonValue;

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

// The members of one record, looked up by key. A lookup starts where the previous one matched, so a record
// read in the order of its keys costs one comparison per field instead of a scan of the object. Keys are
// unique in a wine resource; one given twice may read as either occurrence.
class Fields {
public:
    // The member list is kept between records: an answer of 800 wines reuses one buffer.
    explicit Fields(JsonValue json) : _members(Buffer()) {
        _members.clear();
        for (const Engine::Json::JsonMember& member : json.Members()) _members.push_back(member);
    }
    JsonValue operator[](std::string_view key) {
        const std::size_t count = _members.size();
        for (std::size_t at = _cursor; at < count; ++at)
            if (_members[at].key == key) return Take(at);
        for (std::size_t at = 0; at < _cursor && at < count; ++at)
            if (_members[at].key == key) return Take(at);
        return {};
    }

private:
    JsonValue Take(std::size_t at) {
        _cursor = at + 1;
        return _members[at].value;
    }
    static std::vector<Engine::Json::JsonMember>& Buffer() {
        thread_local std::vector<Engine::Json::JsonMember> members;
        return members;
    }
    std::vector<Engine::Json::JsonMember>& _members;
    std::size_t _cursor = 0;
};

// A text field: strings as they are, numbers and booleans as their JSON text, anything else empty.
std::string Text(JsonValue value) {
    if (value.IsString()) return value.GetString();
    if (value.IsNumber() || value.IsBool()) return value.RawJson();
    return {};
}

// Numbers may also come as text, read with invariant conventions (decimal point).
double Number(JsonValue value) {
    if (value.IsNumber()) return value.GetDouble();
    if (value.IsString()) return Engine::Strings::Culture::Invariant().ParseNumber(value.GetStringView()).value_or(0.0);
    return 0.0;
}
int Int(JsonValue value) { return int(Number(value)); }
float Float(JsonValue value) { return float(Number(value)); }
bool Bool(JsonValue value) { return value.GetBool(false); }

// Media paths: each element's JSON text with its quotes removed, after the server's root.
std::vector<std::string> Paths(JsonValue array, const std::string& base) {
    std::vector<std::string> paths;
    paths.reserve(array.Size());
    for (JsonValue item : array.Items()) {
        std::string raw = item.RawJson();
        std::erase(raw, '"');
        paths.push_back(base + raw);
    }
    return paths;
}

void AddItemInList(std::vector<std::string>& list, const std::string& key) {
    if (std::find(list.begin(), list.end(), key) == list.end()) list.push_back(key);
}

bool Contains(const std::string& text, std::string_view word) { return text.find(word) != std::string::npos; }

// `word` (lower-case ASCII) in `text` in any letter case; only ASCII letters can lower to ASCII letters.
bool ContainsAsciiWord(std::string_view text, std::string_view word) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return std::search(text.begin(), text.end(), word.begin(), word.end(),
                       [&](char a, char b) { return lower(a) == b; }) != text.end();
}

std::string ShortestFloat(float value) {
    char buffer[32];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

} // namespace

Wine::Wine(std::string_view data) {
    const auto document = Engine::Json::JsonDocument::Parse(PrepareText(data));
    Read(document.Root());
}

Wine::Wine(JsonValue json) { Read(json); }

std::string Wine::PrepareText(std::string_view data) { return ReplaceAll(std::string(data), "œ", "oe"); }

void Wine::Read(JsonValue record) {
    Fields json(record);
    const std::string& base = Static::AppData::Settings().ServerBasePath;

    id = Int(json["id"]);
    zev21 = Contains(Text(json["idVantor"]), "ZEV21");
    ean = Text(json["ean"]);
    year = Text(json["millesime"]);
    designation = Text(json["libelle"]);
    volume = Text(json["conditionnement"]);
    color = Text(json["couleur"]);
    garde = Int(json["niveauGarde"]);
    gardeText = Text(json["gardeTexte"]);
    region = Text(json["region"]);
    country = Text(json["pays"]);
    appellation = Text(json["appellation"]);
    domain = Text(json["domaineLibelle"]);
    domainHistory = Text(json["histoireDomaine"]);
    variety = Text(json["cepages"]);
    alcoholLevel = Float(json["alcool"]);
    structureMark = Int(json["noteStructure"]);
    aromeMark = Int(json["noteAromes"]);
    rvfMark = Float(json["noteRvf"]);
    rvfComment = Text(json["commentairePepiteRvf"]);
    price = Float(json["prixVente"]);
    promo = Text(json["mecaniquePromo"]);
    dress = Text(json["robe"]);
    nose = Text(json["nez"]);
    mouth = Text(json["bouche"]);
    temperature = Text(json["temperatureService"]);
    pictoFoodAperitif = Bool(json["pictoAperitif"]);
    pictoFoodBarbecue = Bool(json["pictoBarbecue"]);
    pictoFoodRedMeat = Bool(json["pictoViandeRouge"]);
    pictoFoodCheese = Bool(json["pictoFromage"]);
    pictoFoodWhiteMeat = Bool(json["pictoVolaille"]);
    pictoFoodFish = Bool(json["pictoPoisson"]);
    pictoFoodCrustacean = Bool(json["pictoCrustace"]);
    pictoFoodDessert = Bool(json["pictoDessert"]);
    pictoFoodDeliMeat = Bool(json["pictoCharcuterie"]);
    pictoFoodWildMeat = Bool(json["pictoGibier"]);
    pictoFoodVegetable = Bool(json["pictoVegan"]);
    pictoNuvel = Bool(json["pictoNuvel"]);
    sellBy6 = ContainsAsciiWord(volume, "par 6");
    isHve3 = Bool(json["pictoHve3"]);
    isVigneronInde = Bool(json["pictoVigneronIndependant"]);
    pictoPepite = Bool(json["pictoPepites"]);
    pictoHachette = Bool(json["pictoGuideHachette"]);
    pictoCoupDeCoeur = Bool(json["pictoCoupDeCoeurHachette"]);
    pictoValcresse = Bool(json["valcresse"]);
    pictoMedaille = Bool(json["pictoMedailles"]);
    pictoMedailleText = Text(json["medailles"]);
    isBio = Bool(json["pictoBio"]);
    const std::string cover = Text(json["cover"]);
    coverImagePath = cover.empty() ? "" : base + cover;
    videosPath = Paths(json["videos"], base);
    mediaImagesPath = Paths(json["images"], base);
    if (zev21 && mediaImagesPath.empty() && !coverImagePath.empty()) mediaImagesPath.push_back(coverImagePath);
    BuildPictoLists();
}

void Wine::BuildPictoLists() {
    const std::pair<bool, const char*> meals[] = {
        {pictoFoodAperitif, "pictoFoodAperitif"},   {pictoFoodBarbecue, "pictoFoodBarbecue"},
        {pictoFoodRedMeat, "pictoFoodRedMeat"},     {pictoFoodCheese, "pictoFoodCheese"},
        {pictoFoodWhiteMeat, "pictoFoodWhiteMeat"}, {pictoFoodFish, "pictoFoodFish"},
        {pictoFoodCrustacean, "pictoFoodCrustacean"}, {pictoFoodDessert, "pictoFoodDessert"},
        {pictoFoodDeliMeat, "pictoFoodDeliMeat"},   {pictoFoodWildMeat, "pictoFoodWildMeat"},
        {pictoFoodVegetable, "pictoFoodVegetable"}};
    // Sized once: most records carry a few keys, and each growth of a list is another allocation.
    pictosFoodList.reserve(
        std::size_t(std::count_if(std::begin(meals), std::end(meals), [](const auto& m) { return m.first; })));
    for (const auto& [flag, key] : meals)
        if (flag) AddItemInList(pictosFoodList, key);
    pictosCategoryList.reserve(4);
    pictosThumbnailsList.reserve(2);

    const auto both = [this](const std::string& key) {
        AddItemInList(pictosCategoryList, key);
        AddItemInList(pictosThumbnailsList, key);
    };
    if (pictoHachette) AddItemInList(pictosCategoryList, "pictoHachette");
    if (pictoCoupDeCoeur) AddItemInList(pictosCategoryList, "pictoCoupDeCoeur");
    if (pictoMedaille) {
        if (Contains(pictoMedailleText, "Or")) both("MedalGold");
        else if (Contains(pictoMedailleText, "Argent")) both("MedalSilver");
        else if (Contains(pictoMedailleText, "Bronze")) both("MedalBronze");
    }
    if (isBio) both(Contains(country, "France") ? "BioFR" : "Bio");
    const std::pair<bool, const char*> labels[] = {{pictoValcresse, "pictoValcresse"},
                                                   {isVigneronInde, "isVigneronInde"},
                                                   {isHve3, "isHve3"},
                                                   {pictoNuvel, "pictoNuvel"},
                                                   {sellBy6, "sellBy6"}};
    for (const auto& [flag, key] : labels)
        if (flag) AddItemInList(pictosCategoryList, key);
}

std::string Wine::GetJsonObject() const {
    Engine::Json::JsonWriter w;
    w.Reserve(4096);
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
    w.Key("promo").String(promo).Key("dress").String(dress).Key("nose").String(nose).Key("mouth").String(mouth);
    w.Key("temperature").String(temperature).Key("pairing").String(pairing).Key("structure").String(structure);
    w.Key("expression").String(expression);
    w.Key("pictosFoodList").StringArray(pictosFoodList).Key("pictosCategoryList").StringArray(pictosCategoryList);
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
    w.Key("isBio").Bool(isBio).Key("coverImagePath").String(coverImagePath).Key("smallCoverPath").String(smallCoverPath);
    w.Key("videosPath").StringArray(videosPath).Key("mediaImagesPath").StringArray(mediaImagesPath);
    w.Key("stockStatus").Int(int(stockStatus));
    w.EndObject();
    return w.Take();
}

std::string Wine::GetDisplayName() const {
    std::string name = designation;
    for (const char* word : {"Vin Rouge ", "Vin Blanc ", "Vin Rosé "}) name = ReplaceAll(name, word, "");
    return name;
}

std::string Wine::GetRvfRateString() const { return Engine::Strings::Culture::Current().FormatShortest(rvfMark) + "/20"; }

float Wine::GetRate() const {
    const auto& rating = WineServices::Current().rating;
    return rating ? rating(id) : -1.0f;
}

std::string Wine::GetPrice() const { return Engine::Strings::Culture::Current().FormatNumber(price, 2); }

std::string Wine::GetCountry() const { return Static::StaticMethods::UppercaseFirst(country); }

std::string Wine::GetRegion() const { return Static::StaticMethods::UppercaseFirst(region); }

std::string Wine::GetAlcoholLevel() const { return Engine::Strings::Culture::Current().FormatShortest(alcoholLevel) + "°"; }

std::string Wine::GetDomainDescription() const {
    return !domain.empty() && !domainHistory.empty() ? domain + " : " + domainHistory : "";
}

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

std::vector<std::shared_ptr<Engine::Sprite>> Wine::GetPictosForMiniatures() const {
    const auto& pictos = WineServices::Current().pictos;
    return pictos ? pictos(pictosCategoryList) : std::vector<std::shared_ptr<Engine::Sprite>>{};
}

std::vector<std::shared_ptr<Engine::Sprite>> Wine::GetPictosForThumbnails() const {
    const auto& pictos = WineServices::Current().pictos;
    return pictos ? pictos(pictosThumbnailsList) : std::vector<std::shared_ptr<Engine::Sprite>>{};
}

void Wine::AddWineObjectListener(Interfaces::IWineObjectListener* wineObjectListener) {
    if (!wineObjectListener) return;
    for (const Listener& l : _wineObjectListeners)
        if (l.listener == wineObjectListener) return;
    const auto* object = dynamic_cast<const Engine::Object*>(wineObjectListener);
    _wineObjectListeners.push_back({wineObjectListener, object ? object->LifeToken() : nullptr});
}

void Wine::RemoveWineObjectListener(Interfaces::IWineObjectListener* wineObjectListener) {
    std::erase_if(_wineObjectListeners, [&](const Listener& l) { return l.listener == wineObjectListener; });
}

std::string Wine::GetUrl() const { return Static::AppData::Settings().ReservationSiteUrl + std::to_string(id); }

int Wine::GetYear() const {
    std::size_t begin = year.find_first_not_of(" \t");
    if (begin == std::string::npos) return -1;
    const std::size_t end = year.find_last_not_of(" \t") + 1;
    if (year[begin] == '+') ++begin;
    int value = 0;
    const auto [ptr, ec] = std::from_chars(year.data() + begin, year.data() + end, value);
    return ec == std::errc() && ptr == year.data() + end ? value : -1;
}

std::string Wine::GetDetails() const {
    std::string details;
    const auto line = [&details](const char* label, const std::string& value) {
        details += std::string("- ") + label + " : <b>" + value + "</b>\n";
    };
    if (!color.empty()) line("Couleur", Static::StaticMethods::UppercaseFirst(color));
    if (!region.empty()) line("Région", region);
    if (!appellation.empty()) line("Appellation", appellation);
    if (GetYear() > 0) line("Millésime", year);
    if (!variety.empty()) line("Cépages", variety);
    if (!pictoMedailleText.empty()) line("Médailles", pictoMedailleText);
    line("Taux d'alcool", GetAlcoholLevel());
    if (const std::string keeping = GetGarde(); !keeping.empty()) line("Conseil de garde", keeping);
    return details;
}

std::string Wine::GetGarde() const {
    if (!gardeText.empty()) return gardeText;
    switch (garde) {
    case 1: return "0 à 2 ans";
    case 2: return "2 à 5 ans";
    case 3: return "5 à 10 ans";
    default: return gardeText;
    }
}

Managers::StockStatus Wine::GetStockStatus() {
    if (!zev21) return Managers::StockStatus::Unknown;
    if (stockStatus != Managers::StockStatus::Unknown) return stockStatus;
    if (!_self) _self = std::make_shared<Wine*>(this);
    if (const auto& ask = WineServices::Current().stockStatus)
        ask(ean, [self = std::weak_ptr<Wine*>(_self)](Managers::StockStatus status) {
            if (auto wine = self.lock()) (*wine)->OnStockStatusReceived(status);
        });
    return stockStatus;
}

void Wine::OnStockStatusReceived(Managers::StockStatus status) {
    stockStatus = status;
    onStockStatusReceived.Invoke(status);
}

void Wine::Notify(void (Interfaces::IWineObjectListener::*operation)()) {
    const std::vector<Listener> snapshot = _wineObjectListeners;
    for (const Listener& l : snapshot)
        if (!l.life || l.life->alive) (l.listener->*operation)();
}

void Wine::OnAddedToCart() { Notify(&Interfaces::IWineObjectListener::OnAddedToCart); }
void Wine::OnRemovedFromCart() { Notify(&Interfaces::IWineObjectListener::OnRemovedFromCart); }
void Wine::OnCartAmountChanged() { Notify(&Interfaces::IWineObjectListener::OnCartAmountChanged); }
void Wine::OnAddedToFavorites() { Notify(&Interfaces::IWineObjectListener::OnAddedToFavorites); }
void Wine::OnRemoveFromFavorites() { Notify(&Interfaces::IWineObjectListener::OnRemoveFromFavorites); }
void Wine::OnAddedToHistory() { Notify(&Interfaces::IWineObjectListener::OnAddedToHistory); }
void Wine::OnRemoveFromHistory() { Notify(&Interfaces::IWineObjectListener::OnRemoveFromHistory); }

} // namespace API::Models
