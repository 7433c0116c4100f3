#pragma once
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/WineServices.h"
#include "app/lists/Cart/CartActions.h"
#include "app/lists/Favorites/FavoritesActions.h"
#include "app/lists/Rating/RatingActions.h"
#include "app/screens/Tasting/TastingScreen.h"
#include "app/screens/WineSheet/WineScreen.h"
#include "tests/support/app/CatalogueFixture.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace Testing {

// The wine and tasting sheets as the app builds them, over the catalogue's managers, with web requests
// scripted. Wines are made from JSON the way the catalogue's answers are read.
class SheetFixture : public ::testing::Test, public CatalogueFixture {
public:
    // A wine with every block, its fields changed by `changes`: a key with a JSON value replaces or adds
    // that member, a key without one removes it.
    using Changes = std::vector<std::pair<std::string, std::optional<std::string>>>;
    static std::string WineJson(const Changes& changes = {});
    static std::shared_ptr<API::Interfaces::IWineObject> MakeWine(const Changes& changes = {});

protected:
    SheetFixture();
    ~SheetFixture() override;

    // The similar-wines address of a wine of region Bordeaux, colour Rouge and price 10.5.
    static std::string SimilarUrl(const std::string& query);
    // Opens the sheet as every caller does, and lets the answers in.
    void Open(const std::shared_ptr<API::Interfaces::IWineObject>& wine);
    bool IsShown(const char* path) const;
    Engine::SceneObject& Object(const char* path) const;
    // A small real picture.
    static std::string PngBytes();

    Gui::Screen::MainScene::WineScreen* sheet = nullptr;
    Gui::Screen::MainScene::TastingScreen* tasting = nullptr;
    Managers::WineManager* wines = nullptr;

private:
    API::Models::WineServices _services;
};

} // namespace Testing
