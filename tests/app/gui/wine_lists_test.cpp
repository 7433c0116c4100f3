/*
 * Checks the lists of wines, of suggestions and of cart lines, together with the items that fill
 * them. A list receives its objects through Setup, takes items from a pool and gives each one an
 * object; the items' buttons call the cart and favourites actions, and the changes come back
 * through the wine's listeners and the list events. The fixture replaces the services and actions
 * with functions working on a set and a map, which tests read or fill directly. These are reached
 * through shared Current() objects, so they are reset after each test. The layout tests step
 * frames before they read rectangles.
 */
#include "app/api/Models/Wine.h"
#include "app/api/Models/WineServices.h"
#include "app/gui/Builders/Components/StringListItemBuilder.h"
#include "app/gui/Builders/Components/WineCartListItemBuilder.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Components/List/ContainSearchList.h"
#include "app/gui/Components/List/Custom/SpriteGuiList.h"
#include "app/gui/Components/List/Custom/StringGuiList.h"
#include "app/gui/Components/List/Custom/WineCartGuiList.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Components/List/ScrollIndexWineCallback.h"
#include "app/lists/Cart/CartActions.h"
#include "app/lists/Favorites/FavoriteButton.h"
#include "app/lists/Favorites/FavoritesActions.h"
#include "app/scenes/ListItemViews.h"
#include "app/scenes/Theme.h"
#include "engine/image/Sprite.h"
#include "engine/image/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/support/engine/FrenchCulture.h"
#include "tests/support/engine/Harness.h"
#include "tests/support/engine/UiBuilder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace {

using API::Models::Wine;
using AppScenes::ListItemViews;
using Engine::RectTransform;
using Engine::SceneObject;
using Gui::Builders::Components::WineListItemBuilder;
using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

// Defaults for MakeWine, so that a test names just the fields it is about. Designated initialisers
// must follow the order of declaration: .id, then .ean, then .year and so on.
struct WineFields {
    int id = 1;
    std::string ean = "3560070000001";
    std::string year = "2019";
    std::string color = "rouge";
    std::string volume{};
    std::string promo{};
    float rvf = 16.5f;
};

// Goes through the wine's own JSON parsing. The fields are pasted in unescaped, so a quote or a
// backslash in one would break the text. The label for id 3 is "Vin Rouge Domaine 3", which an
// item shows as "Domaine 3".
std::shared_ptr<Wine> MakeWine(const WineFields& f) {
    return std::make_shared<Wine>("{\"id\":" + std::to_string(f.id) + ",\"idVantor\":\"ZEV21-" +
                                  std::to_string(f.id) + "\",\"ean\":\"" + f.ean + "\",\"millesime\":\"" +
                                  f.year + "\",\"couleur\":\"" + f.color + "\",\"conditionnement\":\"" +
                                  f.volume + "\",\"libelle\":\"Vin Rouge Domaine " + std::to_string(f.id) +
                                  "\",\"prixVente\":12.5,\"noteRvf\":" + std::to_string(f.rvf) +
                                  ",\"mecaniquePromo\":\"" + f.promo + "\"}");
}

// Counts the object itself and then its descendants by recursion: a parent with two childless
// children gives 3.
std::size_t CountObjects(const SceneObject& object) {
    std::size_t count = 1;
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) count += CountObjects(object.GetChild(i));
    return count;
}

// Every object of the scene, the pool's spares at the top level included.
std::size_t CountObjects(const Engine::Scene& scene) {
    std::size_t count = 0;
    for (std::size_t i = 0; i < scene.GetRootCount(); ++i) count += CountObjects(scene.GetRoot(i));
    return count;
}

// Lists in a canvas, with the favourites and the cart played by sets the actions change as the managers
// would: membership, the wine's own listeners, then the list event.
struct WineListsTest : ::testing::Test {
    Testing::Harness harness;
    // The harness, the scene and the canvas must keep this order, as each is made from the one
    // before.
    Engine::Scene& scene = harness.EmptyScene();
    SceneObject& canvas = Testing::MakeCanvas(scene, "Canvas");
    // Holds ids, not objects, so two copies of one wine share their state.
    std::set<int> favorites;
    // Amount by wine id. Having an entry is what puts a wine in the cart, whatever the amount.
    std::map<int, int> cart;

    // Lasts as long as the fixture; expected texts such as "12,50 €" depend on its decimal comma.
    Testing::FrenchCulture french;

    void SetUp() override {
        auto& services = API::Models::WineServices::Current();
        services.isInFavorites = [this](int id) { return favorites.contains(id); };
        services.isInCart = [this](const Wine& wine) { return cart.contains(wine.id); };
        // Asks contains first because operator[] would insert a zero entry, and isInCart would
        // then answer true.
        services.cartAmount = [this](const Wine& wine) { return cart.contains(wine.id) ? cart[wine.id] : 0; };
        Favorites::FavoritesActions::Current().onFavoriteButtonClick = [this](const WinePtr& wine) {
            auto& w = static_cast<Wine&>(*wine);
            // erase returns how many ids it removed, so one call both tests and removes: 1 means
            // the wine was a favourite and no longer is, 0 means it has to be added.
            if (favorites.erase(w.id)) {
                w.OnRemoveFromFavorites();
            } else {
                favorites.insert(w.id);
                w.OnAddedToFavorites();
            }
            // Raised once the set has changed, so a list that reads isInFavorites in answer gets
            // the new state.
            Favorites::FavoritesActions::Current().onFavoriteListChanged.Invoke(wine);
        };
        auto& actions = Cart::CartActions::Current();
        actions.addWineObjectToCart = [this](const WinePtr& wine) {
            auto& w = static_cast<Wine&>(*wine);
            // The comparison sees the amount before the increment, and a missing entry starts at
            // 0. The first call goes from 0 to 1 and reports an added wine; the second goes from 1
            // to 2 and reports a changed amount.
            if (cart[w.id]++ == 0)
                w.OnAddedToCart();
            else
                w.OnCartAmountChanged();
            Cart::CartActions::Current().onCartListChanged.Invoke(wine);
        };
        actions.increaseItemCount = [this](const WinePtr& wine) {
            ++cart[wine->GetId()];
            static_cast<Wine&>(*wine).OnCartAmountChanged();
            Cart::CartActions::Current().onCartListChanged.Invoke(wine);
        };
        actions.removeWineFromCart = [this](const WinePtr& wine) {
            // The entry goes before the listeners run, so an item that asks isInCart while it
            // refreshes already gets false.
            cart.erase(wine->GetId());
            static_cast<Wine&>(*wine).OnRemovedFromCart();
            Cart::CartActions::Current().onCartListChanged.Invoke(wine);
        };
    }
    // The functions set above hold this fixture's address and Current() outlives the test, so they
    // are dropped here before a later test could call them on a dead fixture.
    void TearDown() override {
        API::Models::WineServices::Current() = {};
        Favorites::FavoritesActions::Current() = {};
        Cart::CartActions::Current() = {};
    }

    // A list component set up before its object comes to life, as a scene would.
    template <class List>
    List& MakeList(const char* name, Engine::Template itemTemplate, SceneObject* noResults = nullptr) {
        SceneObject& object = RectTransform::CreateObject(name, &canvas);
        object.SetActive(false);
        auto& list = object.AddComponent<List>();
        list.itemTemplate = std::move(itemTemplate);
        list.noResultsContainer = noResults;
        object.SetActive(true);
        return list;
    }
    // Dereferences without a check: the index must be below the child count and the child must
    // carry a wine builder.
    static WineListItemBuilder& ItemAt(const Engine::Component& list, std::size_t index) {
        return *list.GetSceneObject().GetChild(index).GetComponent<WineListItemBuilder>();
    }
};

TEST_F(WineListsTest, AnEmptyListEmptiesTheItemsAndShowsTheNoResultsBlock) {
    SceneObject& noResults = RectTransform::CreateObject("NoResults", &canvas);
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineRowItem(),
                                                                      &noResults);
    // No Setup has run yet, so there is no empty result to announce.
    EXPECT_FALSE(noResults.IsActiveSelf());

    list.Setup({MakeWine({.id = 1}), MakeWine({.id = 2}), MakeWine({.id = 3})});
    ASSERT_EQ(list.GetSceneObject().GetChildCount(), 3u);
    EXPECT_EQ(ItemAt(list, 2).titleText->GetText(), "Domaine 3");
    EXPECT_FALSE(noResults.IsActiveSelf());

    list.Setup({});
    EXPECT_EQ(list.GetSceneObject().GetChildCount(), 0u);
    EXPECT_TRUE(noResults.IsActiveSelf());
    // The last list given with wines stays recorded.
    EXPECT_EQ(list.GetObjectList().size(), 3u);
}

TEST_F(WineListsTest, AListGivenItsTemplateAfterItCameToLifeStillFills) {
    // Unlike in MakeList, the object is active when the component is added, so the list comes to
    // life with no template and Setup has to work with the one assigned since.
    auto& list = RectTransform::CreateObject("Late", &canvas)
                     .AddComponent<Gui::Components::List::Custom::StringGuiList>();
    list.itemTemplate = ListItemViews::TextItem();
    list.Setup({"bordeaux", "bourgogne"});
    ASSERT_EQ(list.GetSceneObject().GetChildCount(), 2u);
}

TEST_F(WineListsTest, TheOriginLineJoinsTheYearColourAndVolumePresent) {
    struct Case {
        std::string year, color, volume, expected;
    };
    // A missing part takes its separator with it, and a year of "0" counts as missing: "0", "" and
    // "150cl" give "150cl" alone.
    const Case cases[] = {
        {"2019", "rouge", "", "2019 - rouge"},
        {"2019", "rouge", "75cl", "2019 - rouge - 75cl"},
        {"", "blanc", "75cl", "blanc - 75cl"},
        {"0", "", "150cl", "150cl"},
        {"2020", "", "", "2020"},
        {"", "", "", ""},
    };
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineStripItem());
    // The same list is refilled for each case, so a text left from the case before would show up:
    // the last one expects nothing right after "2020".
    for (const Case& c : cases) {
        list.Setup({MakeWine({.year = c.year, .color = c.color, .volume = c.volume})});
        EXPECT_EQ(ItemAt(list, 0).baselineText->GetText(), c.expected)
            << c.year << "|" << c.color << "|" << c.volume;
    }
}

TEST_F(WineListsTest, TheItemShowsTheWinesDetailsAndEmptiesWhenCleared) {
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineRowItem());
    // The second wine has a rating of 0 and no offer, the values for which the item hides those
    // two parts.
    list.Setup({MakeWine({.id = 4, .promo = "-20 % dès 6"}), MakeWine({.id = 5, .rvf = 0})});
    const WineListItemBuilder& promoted = ItemAt(list, 0);
    EXPECT_EQ(promoted.priceText->GetText(), "12,50 €");
    // std::to_string puts 16.500000 in the JSON; the item drops the extra zeros and writes a
    // comma.
    EXPECT_EQ(promoted.rvfRateText->GetText(), "<b>Note RVF : <color=black>16,5/20</color></b>");
    EXPECT_TRUE(promoted.rvfRateText->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(promoted.discountContainer->IsActiveSelf());
    EXPECT_EQ(promoted.discountText->GetText(), "-20 % dès 6");
    EXPECT_FALSE(promoted.initialPriceText->GetSceneObject().IsActiveSelf());
    const WineListItemBuilder& plain = ItemAt(list, 1);
    EXPECT_FALSE(plain.rvfRateText->GetSceneObject().IsActiveSelf());
    EXPECT_FALSE(plain.discountContainer->IsActiveSelf());

    // Taken before the clear, because the item then leaves the list and ItemAt could not reach it.
    // The object itself goes back to the pool, so the reference stays valid.
    WineListItemBuilder& item = ItemAt(list, 0);
    list.ClearList();
    EXPECT_EQ(item.GetObject(), nullptr);
    EXPECT_EQ(item.titleText->GetText(), "");
    EXPECT_EQ(item.priceText->GetText(), "");
    EXPECT_FALSE(item.GetSceneObject().IsActiveSelf());
}

TEST_F(WineListsTest, TheOfferPillGrowsWithItsWrappedTextInBothWineItems) {
    const struct {
        const char* name;
        Engine::Template item;
    } templates[] = {{"strip", ListItemViews::WineStripItem()}, {"row", ListItemViews::WineRowItem()}};
    for (const auto& t : templates) {
        SCOPED_TRACE(t.name);
        auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", t.item);
        // As wide as the screen, as a list is: a row takes its list's width.
        RectTransform::Of(list.GetSceneObject())->Stretch();
        list.Setup(
            {MakeWine({.id = 1, .promo = "-10%"}),
             MakeWine({.id = 2, .promo = "3 bouteilles achetées = 1 offerte, la quatrième à moitié prix"})});
        // How the offer wraps depends on the list's width, so the layout has to run before sizes
        // are read.
        harness.Step();
        float heights[2];
        for (std::size_t i = 0; i < 2; ++i) {
            const Engine::Text& text = *ItemAt(list, i).discountText;
            const Engine::Vector2 box = text.GetRectTransform().GetSize();
            // Measures the text at the width its box really got; a box lower than that would cut
            // the offer.
            EXPECT_GE(box.y + 0.5f, Engine::TextMeasurer::Current().Measure(text, box.x).y)
                << "the whole offer fits";
            heights[i] = RectTransform::Of(*ItemAt(list, i).discountContainer)->GetSize().y;
        }
        // If the short pill is 20 high, the long one must pass 30, which a text kept on one line
        // would not reach.
        EXPECT_GT(heights[1], heights[0] * 1.5f) << "a long offer takes more lines, not an ellipsis";
        // The step lets the destruction finish before the next template gets its list on the same
        // canvas.
        Engine::Destroy(list.GetSceneObject());
        harness.Step();
    }
}

// A list's item is a cell whose parts stay inside it (a renderer leaves it out while it is out of sight),
// with its longest texts and its cart controls shown.
TEST_F(WineListsTest, EveryItemIsACellWhosePartsStayInsideIt) {
    // Wine 2 is in the cart before its items are set up, so they are checked with the amount and
    // its buttons showing.
    cart[2] = 3;
    const struct {
        const char* name;
        Engine::Template item;
    } templates[] = {{"strip", ListItemViews::WineStripItem()},
                     {"row", ListItemViews::WineRowItem()},
                     {"cart line", ListItemViews::CartLine()},
                     {"text", ListItemViews::TextItem()}};
    for (const auto& t : templates) {
        SCOPED_TRACE(t.name);
        SceneObject& item = *Engine::Instantiate(t.item, &canvas);
        // Items without a wine builder are checked with the texts their template gives them.
        if (auto* wine = item.GetComponent<WineListItemBuilder>())
            wine->Setup(MakeWine(
                {.id = 2, .promo = "3 bouteilles achetées = 1 offerte, la quatrième à moitié prix"}));
        harness.Step();
        EXPECT_NE(item.GetComponent<Engine::ListCell>(), nullptr);
        const Engine::Rect outer = RectTransform::Of(item)->GetWorldRect();
        for (const auto* part : item.GetComponentsInChildren<RectTransform>()) {
            // Hidden parts are not drawn, so their place does not matter.
            if (!part->GetSceneObject().IsActiveInHierarchy()) continue;
            const Engine::Rect r = part->GetWorldRect();
            EXPECT_TRUE(r.x >= outer.x - 0.5f && r.y >= outer.y - 0.5f &&
                        r.x + r.width <= outer.x + outer.width + 0.5f &&
                        r.y + r.height <= outer.y + outer.height + 0.5f)
                << part->GetSceneObject().GetName() << " leaves the item";
        }
        Engine::Destroy(item);
        harness.Step();
    }
}

TEST_F(WineListsTest, TheItemShowsTheThumbnailPictogramsAndReportsItsSetupAndClicks) {
    std::vector<std::shared_ptr<Engine::Sprite>> made;
    // Makes one sprite for each key asked for and keeps them in order, so the test can tell which
    // pictogram landed in which place.
    API::Models::WineServices::Current().pictos = [&made](std::span<const std::string_view> keys) {
        made.clear();
        // 2 x 2 pixels at four bytes each make the 16 bytes of the texture.
        for (std::size_t i = 0; i < keys.size(); ++i)
            made.push_back(Engine::Sprite::FromTexture(
                Engine::Texture::Create("picto", 2, 2, std::vector<std::uint8_t>(16, 255))));
        return made;
    };
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineStripItem());
    WinePtr clicked;
    list.onClickItem = [&clicked](WinePtr wine) { clicked = std::move(wine); };
    const auto medalled =
        std::make_shared<Wine>(R"({"id":3,"ean":"3760000000003","pictoMedailles":true,)"
                               R"("medailles":"Or Paris 2023","pictoBio":true,"pays":"France"})");
    list.Setup({medalled});
    WineListItemBuilder& item = ItemAt(list, 0);
    WinePtr setUp;
    // The list has already set this item up, before the callback was there, so Setup is called
    // again by hand to see it reported.
    item.OnSetup = [&setUp](const WinePtr& wine) { setUp = wine; };
    item.Setup(medalled);
    EXPECT_EQ(setUp, medalled);

    const SceneObject& row = item.pictosContainer->GetSceneObject();
    ASSERT_EQ(row.GetChildCount(), 2u) << "the medal and the organic label";
    for (std::size_t i = 0; i < 2; ++i)
        EXPECT_EQ(row.GetChild(i).GetComponent<Engine::Image>()->GetSprite(), made[i]);

    // The click on the item's own button has to come out of the list's onClickItem with the wine
    // it shows.
    item.GetComponent<Engine::Button>()->Click();
    EXPECT_EQ(clicked, medalled);
}

TEST_F(WineListsTest, TheCartControlsSwitchAsSoonAsTheCartChanges) {
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineStripItem());
    list.Setup({MakeWine({.id = 7})});
    WineListItemBuilder& item = ItemAt(list, 0);
    EXPECT_TRUE(item.outOfCartContainer->IsActiveSelf());
    EXPECT_FALSE(item.inCartContainer->IsActiveSelf());

    // The click reaches the fixture's map through CartActions and comes back through the wine's
    // OnAddedToCart. No frame is stepped, so the controls must switch within the click itself.
    item.shopButton->Click();
    EXPECT_EQ(cart[7], 1);
    EXPECT_FALSE(item.outOfCartContainer->IsActiveSelf());
    EXPECT_TRUE(item.inCartContainer->IsActiveSelf());
    EXPECT_EQ(item.inCartAmountText->GetText(), "1");

    item.increaseButton->Click();
    EXPECT_EQ(item.inCartAmountText->GetText(), "2");

    // Removed through the actions and not through the item, which must follow a change made
    // elsewhere.
    Cart::CartActions::Current().RemoveWineFromCart(item.GetObject());
    EXPECT_TRUE(item.outOfCartContainer->IsActiveSelf());
    EXPECT_FALSE(item.inCartContainer->IsActiveSelf());
}

TEST_F(WineListsTest, AHeartTouchedInOneListTurnsOnTheSameWinesHeartInAnotherHoldingAnotherObject) {
    auto& home = MakeList<Gui::Components::List::Custom::WineGuiList>("Home", ListItemViews::WineStripItem());
    auto& search =
        MakeList<Gui::Components::List::Custom::WineGuiList>("Search", ListItemViews::WineRowItem());
    // Both lists hold wines 9 and 10 in opposite orders, so a heart matched by position instead of
    // by wine would light the wrong one.
    home.Setup({MakeWine({.id = 9, .ean = "3760000000009"}), MakeWine({.id = 10, .ean = "3760000000010"})});
    search.Setup({MakeWine({.id = 10, .ean = "3760000000010"}), MakeWine({.id = 9, .ean = "3760000000009"})});
    // With one shared object the wine's own listeners would be enough; two copies make the test
    // depend on the list event.
    ASSERT_NE(ItemAt(home, 0).GetObject(), ItemAt(search, 1).GetObject());

    ItemAt(home, 0).favoritesButton->GetButton()->Click();
    EXPECT_TRUE(favorites.contains(9));
    EXPECT_TRUE(ItemAt(home, 0).favoritesButton->IsOn());
    EXPECT_TRUE(ItemAt(search, 1).favoritesButton->IsOn());
    EXPECT_FALSE(ItemAt(search, 0).favoritesButton->IsOn());

    // Now from the other list, so that turning off is seen to travel as well, and in the opposite
    // direction.
    ItemAt(search, 1).favoritesButton->GetButton()->Click();
    EXPECT_FALSE(ItemAt(home, 0).favoritesButton->IsOn());
    EXPECT_FALSE(ItemAt(search, 1).favoritesButton->IsOn());
}

TEST_F(WineListsTest, AnItemTheListsPoolDidNotMakeIsDestroyedWithTheWarning) {
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineRowItem());
    list.Setup({MakeWine({.id = 1})});
    // Placed under the list by hand, so the pool has no record of having made it.
    SceneObject* stranger = Engine::Instantiate(ListItemViews::WineRowItem(), &list.GetSceneObject());
    ASSERT_NE(stranger, nullptr);

    list.ClearList();
    EXPECT_TRUE(harness.Log().Contains(
        "WineRowItem was returned to a pool it wasn't spawned from! Destroying.", Engine::LogLevel::Warning));
    // No frame has run since the clear, so the stranger is marked for destruction but can still be
    // asked about it.
    EXPECT_TRUE(stranger->IsDestroying());
    // The pool takes back the one item it made and leaves the stranger out.
    EXPECT_EQ(list.GetComponent<Helpers::SimpleObjectPool>()->GetInactiveCount(), 1u);
}

TEST_F(WineListsTest, RefillingTwentyFiveSuggestionsLetterByLetterMakesNoNewObjectAfterTheFirstFill) {
    auto& list =
        MakeList<Gui::Components::List::Custom::StringGuiList>("Suggestions", ListItemViews::TextItem());
    std::string clicked;
    list.onClickItem = [&clicked](std::string text) { clicked = std::move(text); };
    // Ten letters give ten fills, with the prefixes "b", "bo", "bor" and so on up to the whole
    // text.
    const std::string typed = "bordeauxsu";
    std::size_t afterFirstFill = 0;
    for (std::size_t letters = 1; letters <= typed.size(); ++letters) {
        const std::string prefix = typed.substr(0, letters);
        std::vector<std::string> suggestions;
        for (int i = 0; i < 25; ++i) suggestions.push_back(prefix + " " + std::to_string(i));
        list.Setup(suggestions);
        harness.Step();
        // Counts the spares too, so an item made anew raises the total even if an old one went
        // back to the pool.
        const std::size_t objects = CountObjects(scene);
        if (letters == 1)
            afterFirstFill = objects;
        else
            EXPECT_EQ(objects, afterFirstFill) << "after " << prefix;
        ASSERT_EQ(list.GetSceneObject().GetChildCount(), 25u);
        auto* item = list.GetSceneObject()
                         .GetChild(24)
                         .GetComponent<Gui::Builders::Components::StringListItemBuilder>();
        EXPECT_EQ(item->textRef->GetText(), prefix + " 24");
        item->GetComponent<Engine::Button>()->Click();
        EXPECT_EQ(clicked, prefix + " 24");
    }
    // More than 25 x 4 = 100 objects shows that the equal counts above were taken on a scene
    // really holding the items and their parts.
    EXPECT_GT(afterFirstFill, 25u * 4);
    // All 25 items are in use after the last fill, with no spare left over from the refills.
    EXPECT_EQ(list.GetComponent<Helpers::SimpleObjectPool>()->GetInactiveCount(), 0u);
}

TEST_F(WineListsTest, ARecyclingCellBoundManyTimesKeepsOneSubscriptionToEachEvent) {
    SceneObject& view = RectTransform::CreateObject("Results", &canvas);
    // The cell is placed under this object, and the wine it shows for an index is the one at that
    // place in these results.
    auto& results = view.AddComponent<Gui::Components::List::ContainSearchList>();
    // Index and id differ by one: results[3] is the wine with id 4, whose ean is 3760000000004.
    for (int id = 1; id <= 8; ++id)
        results.results.push_back(MakeWine({.id = id, .ean = "376000000000" + std::to_string(id)}));
    SceneObject* cell = Engine::Instantiate(ListItemViews::WineRowItem(), &view);
    ASSERT_NE(cell, nullptr);
    auto& callback = cell->AddComponent<Gui::Components::List::ScrollIndexWineCallback>();
    auto& item = *cell->GetComponent<WineListItemBuilder>();

    // 5 x 8 = 40 bindings of one cell. If each left a subscription behind, the counts below would
    // come out far above one.
    for (int round = 0; round < 5; ++round)
        for (int idx = 0; idx < 8; ++idx) callback.ScrollCellIndex(idx);
    callback.ScrollCellIndex(3);
    // With eight results, 8 is one past the end and -1 is before the start; both are ignored and
    // the cell keeps the wine at index 3.
    callback.ScrollCellIndex(8);
    callback.ScrollCellIndex(-1);
    ASSERT_EQ(item.GetObject(), results.results[3]);
    ASSERT_TRUE(item.onShopButtonClick && item.onFavoriteButtonClick && item.onIncreaseCountButtonClick &&
                item.onDecreaseCountButtonClick);
    EXPECT_FALSE(item.onRemoveCartButtonClick);

    // Each refresh of the cell asks once whether its wine is in the cart.
    int refreshes = 0;
    // Compares addresses, so it counts questions about the very object the cell holds and not
    // about another copy of that wine.
    API::Models::WineServices::Current().isInCart = [&](const Wine& wine) {
        if (&wine == results.results[3].get()) ++refreshes;
        return false;
    };
    // Same id and ean as results[3] but another object: the cell must recognise its wine in it and
    // refresh once for each event.
    const WinePtr otherCopy = MakeWine({.id = 4, .ean = "3760000000004"});
    Favorites::FavoritesActions::Current().onFavoriteListChanged.Invoke(otherCopy);
    EXPECT_EQ(refreshes, 1);
    Cart::CartActions::Current().onCartListChanged.Invoke(otherCopy);
    EXPECT_EQ(refreshes, 2);
    // The wine shown itself refreshes through its listener, not through the list events.
    Cart::CartActions::Current().onCartListChanged.Invoke(results.results[3]);
    EXPECT_EQ(refreshes, 2);
}

TEST_F(WineListsTest, ACartLineShowsItsCountAndForgetsALineItNoLongerShows) {
    auto& list = MakeList<Gui::Components::List::Custom::WineCartGuiList>("Cart", ListItemViews::CartLine());
    auto first = std::make_shared<Cart::Models::CartItem>(MakeWine({.id = 11}), 2);
    auto second = std::make_shared<Cart::Models::CartItem>(MakeWine({.id = 12}), 1);
    list.Setup({first});
    auto* line =
        list.GetSceneObject().GetChild(0).GetComponent<Gui::Builders::Components::WineCartListItemBuilder>();
    EXPECT_EQ(line->countText->GetText(), "2");
    EXPECT_EQ(line->titleText->GetText(), "Domaine 11");

    // The line listens to its cart item, so the new count shows with neither another Setup nor a
    // frame.
    first->SetCount(5);
    EXPECT_EQ(line->countText->GetText(), "5");
    WinePtr increased;
    // Replaces the fixture's action, so the click changes no amount and just notes which wine was
    // passed.
    Cart::CartActions::Current().increaseItemCount = [&increased](const WinePtr& wine) { increased = wine; };
    line->increaseButton->Click();
    EXPECT_EQ(increased, first->wineObject);

    list.Setup({second});
    ASSERT_EQ(list.GetSceneObject().GetChildCount(), 1u);
    auto* reused =
        list.GetSceneObject().GetChild(0).GetComponent<Gui::Builders::Components::WineCartListItemBuilder>();
    EXPECT_EQ(reused, line);
    // The same line now shows the second item. Had it kept listening to the first, this 9 would
    // overwrite its 1.
    first->SetCount(9);
    EXPECT_EQ(reused->countText->GetText(), "1");
}

} // namespace

namespace {

// A vertical list of rows at the phone sizes the app runs on: every row and every part of it stays on
// the screen, the title and the price do not meet, and the offer leaves the bottle alone.
TEST_F(WineListsTest, RowsStayInsideTheScreenAtEveryPhoneSize) {
    const Engine::Vector2 sizes[] = {{360, 780}, {450, 800}, {540, 1200}, {1080, 1920}};
    for (const Engine::Vector2 size : sizes) {
        SCOPED_TRACE(testing::Message() << size.x << " x " << size.y);
        // Set before the canvas and its scaler exist, so they are laid out for this size from the
        // start.
        harness.GetRuntime().Service<Engine::UiSystem>().SetScreenSize(size);
        SceneObject& phone = Testing::MakeCanvas(scene, "Phone");
        auto& scaler = phone.AddComponent<Engine::CanvasScaler>();
        scaler.SetReferenceResolution({AppScenes::Theme::ReferenceWidth, AppScenes::Theme::ReferenceHeight});
        // Width and height weigh equally in the scale, so a canvas unit is not one pixel; the
        // checks below use world rectangles, which compare with the screen's size.
        scaler.SetMatchWidthOrHeight(0.5f);
        SceneObject& column = RectTransform::CreateObject("Column", &phone);
        RectTransform::Of(column)->Stretch();
        ListItemViews::ColumnList(column.AddComponent<Engine::VerticalLayoutGroup>());
        // The same order as in MakeList, which cannot serve here because it puts its lists under
        // the fixture's canvas.
        column.SetActive(false);
        auto& list = column.AddComponent<Gui::Components::List::Custom::WineGuiList>();
        list.itemTemplate = ListItemViews::WineRowItem();
        column.SetActive(true);
        list.Setup(
            {MakeWine({.id = 1, .promo = "3 bouteilles achetées = 1 offerte, la quatrième à moitié prix"}),
             MakeWine({.id = 2, .year = ""})});
        harness.Step(2);
        for (std::size_t i = 0; i < 2; ++i) {
            WineListItemBuilder& item = ItemAt(list, i);
            const Engine::Rect row = RectTransform::Of(item.GetSceneObject())->GetWorldRect();
            EXPECT_GE(row.x, -0.5f);
            EXPECT_LE(row.x + row.width, size.x + 0.5f) << "row " << i << " is cut by the screen's edge";
            // A row with no width at all would pass the two edge checks; at 360 wide this one asks
            // for more than 288.
            EXPECT_GT(row.width, 0.8f * size.x) << "the row takes the screen's width";
            for (const auto* part : item.GetSceneObject().GetComponentsInChildren<RectTransform>()) {
                if (!part->GetSceneObject().IsActiveInHierarchy()) continue;
                const Engine::Rect r = part->GetWorldRect();
                EXPECT_TRUE(r.x >= row.x - 0.5f && r.x + r.width <= row.x + row.width + 0.5f)
                    << part->GetSceneObject().GetName() << " leaves the row";
            }
            const Engine::Rect title = item.titleText->GetRectTransform().GetWorldRect();
            const Engine::Rect price = item.priceText->GetRectTransform().GetWorldRect();
            EXPECT_LE(title.x + title.width, price.x + 0.5f) << "the title runs under the price";
            // Only the first wine has an offer, so the second row has no pill to compare with the
            // bottle.
            if (item.discountContainer->IsActiveInHierarchy()) {
                const Engine::Rect pill = RectTransform::Of(*item.discountContainer)->GetWorldRect();
                const Engine::Rect bottle =
                    RectTransform::Of(item.wineImage->GetSceneObject())->GetWorldRect();
                EXPECT_GE(pill.x, bottle.x + bottle.width - 0.5f) << "the offer covers the bottle";
            }
        }
        Engine::Destroy(phone);
        harness.Step();
    }
}

TEST_F(WineListsTest, AMissingLineLeavesNoHoleAndTheVintageShowsOnce) {
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineRowItem());
    // The first has a rating, the second none: its pictograms move up by the rating's line.
    list.Setup({MakeWine({.id = 1, .rvf = 16.5f}), MakeWine({.id = 2, .rvf = 0})});
    harness.Step(2);
    // Distance from the row's top down to the pictograms' top, with y growing upwards. For a row
    // from 0 to 200 and pictograms from 100 to 120, it is 200 - 120 = 80.
    const auto pictosTop = [&](std::size_t i) {
        const auto& pictos = ItemAt(list, i).pictosContainer->GetSceneObject();
        const Engine::Rect r = RectTransform::Of(pictos)->GetWorldRect();
        const Engine::Rect row = RectTransform::Of(ItemAt(list, i).GetSceneObject())->GetWorldRect();
        return (row.y + row.height) - (r.y + r.height);
    };
    EXPECT_FALSE(ItemAt(list, 1).rvfRateText->GetSceneObject().IsActiveSelf());
    // More than 10 units of difference are asked for, so a mere rounding gap does not pass for the
    // missing line.
    EXPECT_LT(pictosTop(1), pictosTop(0) - 10) << "the missing rating leaves a hole";

    // The label ends with the vintage that millesime also gives. The title drops it along with the
    // leading "Vin Rouge", and the line below shows it once.
    list.Setup({std::make_shared<Wine>(
        R"({"id": 3, "millesime": "2019", "couleur": "Rouge", "libelle": "Vin Rouge Givry Clos Montval 2019"})")});
    harness.Step();
    EXPECT_EQ(ItemAt(list, 0).titleText->GetText(), "Givry Clos Montval");
    EXPECT_EQ(ItemAt(list, 0).baselineText->GetText(), "2019 - Rouge");
}

} // namespace

namespace {

// Not a favourite: an outline in the secondary grey, nothing filled. A favourite: filled with burgundy.
TEST_F(WineListsTest, TheHeartIsAnOutlineUntilTheWineIsAFavourite) {
    auto& list = MakeList<Gui::Components::List::Custom::WineGuiList>("List", ListItemViews::WineRowItem());
    list.Setup({MakeWine({.id = 4})});
    harness.Step();
    auto& heart = *ItemAt(list, 0).favoritesButton;
    const auto& outline = *heart.GetSceneObject().Find("Outline")->GetComponent<Engine::Text>();
    // The cast is not checked at run time: it relies on this template using a text glyph as the
    // button's image.
    const auto& fill = static_cast<const Engine::Text&>(*heart.image);
    EXPECT_EQ(outline.GetText(), "favorite_border");
    EXPECT_EQ(fill.GetText(), "favorite");
    // Off, on, then off again, so the way back is checked and not just the starting state.
    const struct {
        bool favourite;
        float fillAlpha;
    } states[] = {{false, 0}, {true, 1}, {false, 0}};
    for (const auto& state : states) {
        // Clicks only when the state has to change: the wine starts as no favourite, so the first
        // round checks the heart untouched.
        if (heart.IsOn() != state.favourite) heart.GetButton()->Click();
        SCOPED_TRACE(state.favourite ? "a favourite" : "not a favourite");
        EXPECT_EQ(heart.IsOn(), state.favourite);
        EXPECT_EQ(fill.GetColor().a, state.fillAlpha);
        EXPECT_EQ(outline.GetColor(), AppScenes::Theme::Muted) << "the outline always shows";
        if (state.favourite) {
            // The fill's colour matters only here, since at alpha 0 none of it is seen.
            EXPECT_EQ(fill.GetColor(), AppScenes::Theme::Burgundy);
        }
    }
}

} // namespace
