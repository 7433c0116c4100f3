/*
 * Checks that a recycling list binds the right wine to each cell and that a click on a cell opens
 * that wine. It fills a result list, builds cells from the app's own row template with a scroll
 * callback added, scrolls near the end, and follows one wine object from the results through the
 * cell to the wine screen.
 */
#include "app/api/Models/Wine.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/ContainSearchList.h"
#include "app/gui/Components/List/ScrollIndexWineCallback.h"
#include "app/scenes/ListItemViews.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingScrollView.h"
#include "engine/ui/Text.h"
#include "tests/support/app/CatalogueScene.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

namespace {

using Engine::RectTransform;
using Engine::SceneObject;

// A recycling view of 40 wines whose cells are the app's list rows, in the catalogue's main scene.
TEST(RecyclingWineListTest, CellsShowTheirRowsWineAndATouchOpensTheWineSheet) {
    Testing::CatalogueScene app;
    app.Settle();
    Engine::Scene& scene = *Engine::Scenes::Get().GetActive();
    SceneObject& canvas = Testing::MakeCanvas(scene, "Results", 5);
    SceneObject& viewport = Testing::MakeImageBox(canvas, "View", {0, 0, 1080, 1200});
    viewport.AddComponent<Engine::Mask>();
    auto& results = viewport.AddComponent<Gui::Components::List::ContainSearchList>();
    // Ids start at 1 and indices at 0, so results[31] is "Domaine 32". Adding 10 keeps the ending
    // at two digits, 11 to 50, and every code at 13.
    for (int id = 1; id <= 40; ++id)
        results.results.push_back(std::make_shared<API::Models::Wine>(
            "{\"id\":" + std::to_string(id) + ",\"ean\":\"37600000000" + std::to_string(10 + id) +
            "\",\"libelle\":\"Domaine " + std::to_string(id) + "\"}"));
    SceneObject& content = RectTransform::CreateObject("Content", &viewport);
    RectTransform& rect = *RectTransform::Of(content);
    // Anchored along the top edge with its pivot at the top left, the content grows downwards as
    // rows are added.
    rect.SetAnchors({0, 1}, {1, 1});
    rect.SetPivot({0, 1});
    auto& view = viewport.AddComponent<Engine::RecyclingScrollView>();
    view.SetContent(&rect);
    const Engine::Template row = AppScenes::ListItemViews::WineRowItem();
    view.SetCellTemplate(Engine::Template(
        "WineCell",
        [row](SceneObject& root) {
            row.GetBuilder()(root);
            root.AddComponent<Gui::Components::List::ScrollIndexWineCallback>();
        },
        [] { return std::make_unique<RectTransform>(); }));
    view.SetCellHeight(AppScenes::ListItemViews::RowItemHeight);
    view.SetTotalCount(int(results.results.size()));
    // Starting at row 30 makes row 31 the second one shown: a cell bound by its place on screen
    // would show "Domaine 2".
    view.RefillCells(30);
    app.Settle(2);

    SceneObject* cell = view.GetCellAt(31);
    ASSERT_NE(cell, nullptr);
    auto* item = cell->GetComponent<Gui::Builders::Components::WineListItemBuilder>();
    // This compares pointers, so the cell must share the list's wine and not hold an equal copy.
    EXPECT_EQ(item->GetObject(), results.results[31]);
    EXPECT_EQ(item->titleText->GetText(), "Domaine 32");

    cell->GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(app.wineScreen->wine, results.results[31]);
    EXPECT_TRUE(app.wineScreen->IsDisplay());
}

} // namespace
