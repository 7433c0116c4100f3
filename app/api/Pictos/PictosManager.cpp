/*
 * Loads pictogram sprites from a folder and turns a wine's keys into sprites. LoadFrom fills the
 * public list, InitDictionary indexes it by key, and GetCategoryPictos reads that index. Between
 * OnCreate and OnDestroy, wines reach the lookup through the pictos entry of WineServices.
 */
#include "app/api/Pictos/PictosManager.h"

#include "app/api/Models/WineServices.h"
#include "engine/core/Log.h"
#include "engine/image/ImageDecoder.h"

#include <fmt/format.h>

namespace Pictos {

const std::vector<std::string>& PictosManager::CategoryKeys() {
    static const std::vector<std::string> keys{
        "pictoHachette", "pictoCoupDeCoeur", "MedalGold",      "MedalSilver", "MedalBronze", "BioFR",
        "Bio",           "pictoValcresse",   "isVigneronInde", "isHve3",      "pictoNuvel",  "sellBy6"};
    return keys;
}

const std::vector<std::string>& PictosManager::MealKeys() {
    static const std::vector<std::string> keys{
        "pictoFoodAperitif",  "pictoFoodBarbecue", "pictoFoodRedMeat",    "pictoFoodCheese",
        "pictoFoodWhiteMeat", "pictoFoodFish",     "pictoFoodCrustacean", "pictoFoodDessert",
        "pictoFoodDeliMeat",  "pictoFoodWildMeat", "pictoFoodVegetable"};
    return keys;
}

void PictosManager::OnCreate() {
    InitDictionary();
    // The callback captures a bare this, so it must be cleared before the manager goes, which
    // OnDestroy does.
    API::Models::WineServices::Current().pictos = [this](std::span<const std::string_view> keys) {
        return GetCategoryPictos(keys);
    };
}

void PictosManager::OnDestroy() { API::Models::WineServices::Current().pictos = nullptr; }

std::shared_ptr<Engine::Sprite> PictosManager::LoadSprite(const std::filesystem::path& folder,
                                                          const std::string& key) {
    const std::filesystem::path file = folder / (key + ".png");
    auto decoded = Engine::ImageDecoder::DecodeFile(file);
    if (!decoded) {
        Engine::Log::Error(fmt::format("Pictos: cannot load {}: {}", file.string(), decoded.ErrorText()));
        return nullptr;
    }
    return Engine::Sprite::FromTexture(std::move(decoded).Value());
}

void PictosManager::LoadFrom(const std::filesystem::path& folder) {
    categoryPictosList.clear();
    for (const std::string& key : CategoryKeys())
        if (auto sprite = LoadSprite(folder, key)) categoryPictosList.push_back({key, std::move(sprite)});
    // A failed load stores null here, replacing any former icon, whereas a failed category key
    // gets no entry.
    emptyWineIcon = LoadSprite(folder, EmptyWineIconKey);
    // Without this, a filled index would go on giving the former folder's sprites.
    InitDictionary();
}

void PictosManager::InitDictionary() {
    _categoryPictosDictionary.clear();
    // When a key is repeated in the list, its first sprite wins.
    for (const PictoData& picto : categoryPictosList)
        _categoryPictosDictionary.try_emplace(picto.key, picto.sprite);
}

std::vector<std::shared_ptr<Engine::Sprite>>
PictosManager::GetCategoryPictos(std::span<const std::string_view> pictosList) {
    // Picks up a list filled after OnCreate; once the index has entries, later changes to the list
    // need InitDictionary.
    if (_categoryPictosDictionary.empty()) InitDictionary();
    std::vector<std::shared_ptr<Engine::Sprite>> sprites;
    for (std::string_view key : pictosList) {
        // Asked for "Bio", an unknown key and "MedalGold", with both known ones loaded, this gives
        // two sprites, so positions may differ from those of the keys.
        auto it = _categoryPictosDictionary.find(key);
        if (it != _categoryPictosDictionary.end()) sprites.push_back(it->second);
    }
    return sprites;
}

} // namespace Pictos
