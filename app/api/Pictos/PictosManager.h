#pragma once
#include "app/api/Pictos/PictoData.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Pictos {

// Maps the pictogram keys of a wine (labels, medals) to their sprites, and holds the placeholder bottle.
class PictosManager : public Helpers::Singletons::SceneSingleton<PictosManager> {
public:
    // The keys a wine produces for its labels and medals, each drawn as "<key>.png" in the pictogram folder.
    static const std::vector<std::string>& CategoryKeys();
    // The meal keys, drawn the same way.
    static const std::vector<std::string>& MealKeys();
    static constexpr const char* EmptyWineIconKey = "emptyWine";

    std::shared_ptr<Engine::Sprite> emptyWineIcon;
    std::vector<PictoData> categoryPictosList;

    // The category pictograms and the placeholder ("emptyWine.png") of a folder; a missing file is logged and
    // left out.
    void LoadFrom(const std::filesystem::path& folder);
    void InitDictionary();
    // The sprites of the known keys, in the order asked; unknown keys are skipped.
    std::vector<std::shared_ptr<Engine::Sprite>>
    GetCategoryPictos(std::span<const std::string_view> pictosList);
    const std::shared_ptr<Engine::Sprite>& GetEmptyWineIcon() const { return emptyWineIcon; }

    // "<folder>/<key>.png" as a sprite, or null (logged).
    static std::shared_ptr<Engine::Sprite> LoadSprite(const std::filesystem::path& folder,
                                                      const std::string& key);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    // Looked up by the wines' key views without making a string of each.
    struct KeyHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view key) const { return std::hash<std::string_view>{}(key); }
    };
    std::unordered_map<std::string, std::shared_ptr<Engine::Sprite>, KeyHash, std::equal_to<>>
        _categoryPictosDictionary;
};

} // namespace Pictos
