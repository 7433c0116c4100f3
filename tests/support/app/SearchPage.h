#pragma once
#include "tests/support/app/CatalogueScene.h"

#include <string>
#include <vector>

namespace Engine {
class Scene;
class InputField;
} // namespace Engine

namespace Gui::Screen::MainScene {
class SearchScreen;
}
namespace Gui::Components::Search {
class SearchFilterManager;
class ToggleChip;
} // namespace Gui::Components::Search
namespace Modules::SearchModule::Scripts::Custom {
class CustomSearchModule;
}

namespace Testing {

// The app's search tab as the main scene builds it, with what it needs around it: the wine sheet (a
// probe), the screen registry, the API client and lookups, the connectivity check and a tab bar.
struct SearchPage {
    Gui::Screen::MainScene::SearchScreen* screen = nullptr;
    WineScreenProbe* wineScreen = nullptr;
    Managers::InternetConnectionManager* connection = nullptr;

    // Adds all of it to a scene being built.
    void Build(Engine::Scene& scene);

    Modules::SearchModule::Scripts::Custom::CustomSearchModule& Module() const;
    Gui::Components::Search::SearchFilterManager& Filters() const;
    Engine::InputField& Field() const;
    // The chip with this caption; fails the test when there is none.
    Gui::Components::Search::ToggleChip* Chip(const std::string& title) const;
    // The wines the result list holds, by display name, in order.
    std::vector<std::string> ResultNames() const;
    std::size_t ResultCount() const;
    bool NoResultShown() const;
    std::vector<std::string> HistoryShown() const;
};

} // namespace Testing
