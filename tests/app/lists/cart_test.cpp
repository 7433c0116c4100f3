/*
 * Drives the cart through CartManager and checks what follows from it: lines and counts, toasts,
 * the saved file, and the address opened in the shop. Start builds a new scene for each test;
 * Lines then reads the cart in memory and SavedLines the one on disk. The hand-over tests first
 * script the cart document and the analytics answer, then press the button and advance the clock
 * past the redirection page's wait before they look at the opened URLs. Others cover reloading,
 * the count's upper limit, the file format and the shop button's visibility.
 */
#include "app/core/Static/SaveSystem.h"
#include "app/core/Static/SavedListStore.h"
#include "app/lists/Cart/CartShopButton.h"
#include "app/lists/Cart/Models/CartItemJson.h"
#include "engine/json/JsonDocument.h"
#include "engine/nrbf/SavedList.h"
#include "engine/nrbf/SavedListFile.h"
#include "engine/ui/Text.h"
#include "tests/app/lists/ListsScene.h"
#include "tests/support/app/SavedListInspector.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::HttpMethod;
using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

const std::string CartDocumentUrl = std::string(Testing::CatalogueFixture::StoreUrl) + "AppUrl/cart";
// Ends in "cart=", so the encoded cart text can follow it directly.
constexpr const char* ShopRoot = "http://shop.test/panier?cart=";

// The member names of a decoded record, in order.
std::vector<std::string> Keys(const Engine::Json::JsonValue& object) {
    // Copies the names, so the result does not depend on the document staying alive.
    std::vector<std::string> keys;
    for (const auto& member : object.Members()) keys.emplace_back(member.key);
    return keys;
}

// Counts log entries, not occurrences: an entry that holds the text twice still counts once.
int CountLogged(const Engine::CaptureLogSink& log, const std::string& text) {
    return static_cast<int>(
        std::count_if(log.Entries().begin(), log.Entries().end(),
                      [&text](const auto& entry) { return entry.message.find(text) != std::string::npos; }));
}

// Start runs in SetUp, when the ListsScene constructor has already installed the services.
struct CartTest : ::testing::Test, Testing::ListsScene {
    void SetUp() override { Start(); }

    // Pairs of wine id and bottle count, in cart order: {{1, 2}} is one line with two bottles of
    // wine 1.
    std::vector<std::pair<int, int>> Lines() const {
        std::vector<std::pair<int, int>> lines;
        for (const auto& line : cart->GetCartItems())
            lines.emplace_back(line->wineObject->GetId(), line->count);
        return lines;
    }
    std::vector<std::string> SavedLines() const {
        // No saved cart and a saved cart without lines both give an empty vector, so a test cannot
        // tell them apart here.
        const auto saved = Static::SaveSystem::LoadCart();
        return saved ? saved->jsonObjects : std::vector<std::string>{};
    }
    void ShopDocument(const std::string& root) {
        // The root goes into the JSON without escaping. An empty root still makes a readable
        // document, one whose address is empty, unlike the 404 used further down.
        Respond(CartDocumentUrl, {.body = R"({"id":"cart","fields":{"androidurl":")" + root + R"("}})"});
    }
    void Analytics(Engine::Net::FakeTransport::Response answer) {
        // Scripted on the transport itself because the Respond helper takes no HTTP method, and
        // analytics is a post.
        fake->Respond(HttpMethod::Post, std::string(ApiBaseUrl) + "analytics", std::move(answer));
    }
};

TEST_F(CartTest, CountsToastsAndUndo) {
    const WinePtr wine = MakeWine(1);
    cart->AddWineObjectToCart(wine);
    // A second object for the same wine: it must raise the existing line to 2 and not open a new
    // one, so lines are matched by the wine and not by its pointer.
    cart->AddWineObjectToCart(MakeWine(1));
    EXPECT_EQ(Lines(), (std::vector<std::pair<int, int>>{{1, 2}})) << "one more bottle on the same line";
    EXPECT_EQ(ToastMessage(), "Bouteille ajoutée à votre panier");
    PressToastButton();
    EXPECT_TRUE(Lines().empty()) << "Annuler takes the whole line out";
    EXPECT_TRUE(SavedLines().empty()) << "and so does the file";

    cart->AddWineObjectToCart(wine);
    // One bottle from the add and four increases make five. The undo that follows adds the wine
    // afresh, so the count restarts at 1.
    for (int i = 0; i < 4; ++i) cart->IncreaseItemCount(wine);
    cart->RemoveWineFromCart(wine);
    EXPECT_EQ(ToastMessage(), "Bouteille supprimée de votre panier");
    PressToastButton();
    EXPECT_EQ(Lines(), (std::vector<std::pair<int, int>>{{1, 1}})) << "five bottles come back as one";
    EXPECT_EQ(SavedLines(), std::vector<std::string>{R"({"count":1,"ean":")" + Ean(1) + R"("})"});

    // Takes the count to 2, so the first decrease leaves 1 and the second, from 1, removes the
    // line and shows the removal toast.
    cart->IncreaseItemCount(wine);
    harness.Advance(3); // the last toast goes
    cart->DecreaseItemCount(wine);
    EXPECT_EQ(Lines(), (std::vector<std::pair<int, int>>{{1, 1}}));
    EXPECT_EQ(ToastMessage(), "") << "a count change shows no toast";
    cart->DecreaseItemCount(wine);
    EXPECT_TRUE(Lines().empty());
    EXPECT_EQ(ToastMessage(), "Bouteille supprimée de votre panier");

    harness.Log().Clear();
    // Wine 9 was never added. Both calls must leave the cart alone and log one entry each, hence
    // 2.
    cart->IncreaseItemCount(MakeWine(9));
    cart->RemoveWineFromCart(MakeWine(9));
    EXPECT_EQ(CountLogged(harness.Log(), "No Wine found"), 2);
}

TEST_F(CartTest, TheCartTextAndTheShopAddressOfTwoBottlesOfOneWine) {
    // An empty cart gives an empty string and not "{}".
    EXPECT_EQ(cart->GetCart().GetJson(), "");
    const WinePtr wine = MakeWine(4);
    cart->AddWineObjectToCart(wine);
    cart->IncreaseItemCount(wine);
    EXPECT_EQ(cart->GetCart().GetJson(), "{\"" + Ean(4) + "\":2}");
    cart->AddWineObjectToCart(MakeWine(5));
    EXPECT_EQ(cart->GetCart().GetJson(), "{\"" + Ean(4) + "\":2,\"" + Ean(5) + "\":1}");
    // Leaves only wine 4 with two bottles, so the address below carries a single pair.
    cart->RemoveWineFromCart(MakeWine(5));

    ShopDocument(ShopRoot);
    Analytics({.status = 201, .body = R"({"id":1})"});
    cart->OnCartShopButtonClick();
    Settle();
    EXPECT_TRUE(redirection->IsDisplay());
    // 2.9 s falls just short of the wait, and the further 0.2 s makes 3.1 s, just past it.
    harness.Advance(2.9);
    EXPECT_TRUE(opener->Opened().empty()) << "the page stays 3 s";
    harness.Advance(0.2);
    ASSERT_EQ(opener->Opened().size(), 1u);
    // The cart text {"3760000000014":2} with its braces, quotes and colon percent-encoded. The
    // comparison is exact, so the lower-case hex digits count as well.
    EXPECT_EQ(opener->Opened()[0], std::string(ShopRoot) + "%7b%22" + Ean(4) + "%22%3a2%7d");
    EXPECT_FALSE(redirection->IsDisplay());

    // The analytics event carried the same address.
    const auto event = Engine::Json::JsonDocument::Parse(fake->Sent().back().body);
    EXPECT_EQ(event["data"]["type"].GetString(), "CartButton");
    EXPECT_EQ(event["data"]["cartUrl"].GetString(), opener->Opened()[0]);
    EXPECT_EQ(event["deviceId"].GetString().size(), 36u);
}

TEST_F(CartTest, HandOverOutcomes) {
    // One row is one hand-over. The field opened holds the URLs opened by that row alone, and
    // unreachableShown also says whether the page is still up at the end.
    struct Case {
        const char* name;
        bool emptyCart;
        std::optional<std::string> shopRoot; // none: the document cannot be read
        Engine::Net::FakeTransport::Response analytics;
        int presses;
        std::size_t opened;
        bool unreachableShown;
    } cases[] = {
        {"an empty cart", true, ShopRoot, {.status = 201}, 1, 0, false},
        {"an empty address", false, "", {.status = 201}, 1, 0, true},
        {"no cart document", false, std::nullopt, {.status = 201}, 1, 0, true},
        {"a failed analytics post", false, ShopRoot, {.status = 500}, 1, 1, false},
        {"analytics unreachable", false, ShopRoot,
         Engine::Net::FakeTransport::Failure(Engine::Net::NetworkError::NoConnection), 1, 1, false},
        {"two presses", false, ShopRoot, {.status = 201}, 2, 2, false},
    };
    const std::size_t before = opener->Opened().size();
    // A running total, as the opener's record is not cleared between rows. Each row is judged by
    // the difference: the rows add 0, 0, 0, 1, 1 and 2.
    std::size_t opened = before;
    for (const Case& c : cases) {
        for (const auto& line : cart->GetCartItems()) cart->RemoveWineFromCart(line->wineObject);
        if (!c.emptyCart) cart->AddWineObjectToCart(MakeWine(2));
        if (c.shopRoot)
            ShopDocument(*c.shopRoot);
        else
            Respond(CartDocumentUrl, {.status = 404, .body = R"({"error":"no document"})"});
        Analytics(c.analytics);
        // Hides the page first, so a row's result does not hang on how the row before it ended.
        redirection->Display(false);
        // The presses come with no time between them, so in the last row the second arrives while
        // the first is still under way, and both open the shop.
        for (int i = 0; i < c.presses; ++i) cart->OnCartShopButtonClick();
        // Longer than the page's 3 s, so an address that is going to be opened has been opened by
        // now.
        harness.Advance(5);
        EXPECT_EQ(opener->Opened().size() - opened, c.opened) << c.name;
        opened = opener->Opened().size();
        EXPECT_EQ(redirection->IsUnreachableShown(), c.unreachableShown) << c.name;
        // The page closes itself after a hand-over and stays up only to report an unreachable
        // shop, where the back button has to close it.
        EXPECT_EQ(redirection->IsDisplay(), c.unreachableShown) << c.name;
        if (c.unreachableShown) {
            redirection->backButton->Click();
            EXPECT_FALSE(redirection->IsDisplay()) << c.name << ": the way back";
        }
    }
}

TEST_F(CartTest, ASavedCartComesBackWithItsCountsAndLeavesOutLinesItCannotHold) {
    Catalogue(1);
    // Wine 2 is known to the catalogue, so its two lines below can fail only because of their
    // counts.
    Catalogue(2);
    // Of five lines only the first is usable. A count of 0, a count of 2147483648 (one above the
    // largest 32-bit int) and a text that is not JSON are left out, which makes the three log
    // entries. The fifth is well formed, but its EAN is one that Ean never makes, so it gets the
    // other message.
    Static::SaveSystem::SaveCart(
        {{R"({"count":3,"ean":")" + Ean(1) + R"("})", R"({"count":0,"ean":")" + Ean(2) + R"("})",
          R"({"count":2147483648,"ean":")" + Ean(2) + R"("})", "not a line",
          R"({"count":1,"ean":"3760000000999"})"}});
    cart->ReloadData();
    Settle();
    EXPECT_EQ(Lines(), (std::vector<std::pair<int, int>>{{1, 3}}));
    EXPECT_EQ(CountLogged(harness.Log(), "A saved cart line is left out"), 3);
    EXPECT_TRUE(harness.Log().Contains("A saved cart line is not found once in the catalogue"));
    EXPECT_EQ(SavedLines().size(), 5u) << "the file waits for the next save";

    const WinePtr wine = cart->GetWineObjects().front();
    ASSERT_TRUE(wine->IsInCart());
    EXPECT_EQ(wine->GetCartAmount(), 3);
}

TEST_F(CartTest, ALineCannotPassTheLargestCount) {
    const WinePtr wine = MakeWine(1);
    cart->AddWineObjectToCart(wine);
    // This is the live line and not a copy: the count written to it next is the one
    // IncreaseItemCount meets. Setting it directly spares some two billion calls.
    auto line = cart->GetRelatedCartItem(wine);
    line->count = std::numeric_limits<int>::max();
    // One more would overflow a signed int, which is undefined in C++, so the count must stay put
    // and a warning be logged.
    cart->IncreaseItemCount(wine);
    EXPECT_EQ(line->count, std::numeric_limits<int>::max());
    EXPECT_TRUE(
        harness.Log().Contains("A cart line cannot hold more bottles than", Engine::LogLevel::Warning));
}

TEST_F(CartTest, FilesWrittenByTheAppHaveTheFixturesShapesForTheInspector) {
    // Two adds of one wine, so that the saved line has a count of 2 to check below.
    cart->AddWineObjectToCart(MakeWine(1));
    cart->AddWineObjectToCart(MakeWine(1));
    favorites->AddWineToFavorites(MakeWine(3));
    Static::SavedListStore::Flush(); // the files are read by another program
    const std::string fixtures = std::string(ZEV21_SOURCE_DIR) + "/tests/fixtures/nrbf/";
    const auto data = Static::SaveSystem::DataFolder();
    for (const auto& [written, fixture] :
         {std::pair{"cartZev21.json", "cart_two.bin"}, std::pair{"favorites.json", "favorites_two.bin"}}) {
        const auto ours = Engine::Json::JsonDocument::Parse(Testing::DecodedByInspector(data / written));
        const auto theirs =
            Engine::Json::JsonDocument::Parse(Testing::DecodedByInspector(fixtures + fixture));
        ASSERT_TRUE(ours.Ok()) << written;
        EXPECT_EQ(Keys(ours.Root()), Keys(theirs.Root())) << written;
        EXPECT_EQ(ours["class"].GetString(), theirs["class"].GetString()) << written;
        // The lines are in the record's last member. Its name is taken from the fixture and then
        // used on both records, so a different name in the app's file fails too.
        const std::string member = Keys(theirs.Root()).back();
        // An entry of that member is itself JSON text, hence the second parse.
        const auto line = Engine::Json::JsonDocument::Parse(ours[member][0].GetString());
        const auto fixtureLine = Engine::Json::JsonDocument::Parse(theirs[member][0].GetString());
        // Cart lines must have the fixture's keys in the same order; for favourites it is enough
        // that three keys are present.
        if (std::string(written) == "cartZev21.json") {
            EXPECT_EQ(Keys(line.Root()), Keys(fixtureLine.Root())) << "count, then ean";
            EXPECT_EQ(line["count"].GetInt(), 2);
        } else {
            for (const char* key : {"id", "ean", "designation"}) EXPECT_FALSE(line[key].IsMissing()) << key;
        }
    }
}

TEST_F(CartTest, TheShopButtonIsThereExactlyWhenTheCartHasALineAndTypesItsText) {
    // The button gets a page in a scene of its own, apart from the one built by Start, and follows
    // the same cart manager.
    Engine::SceneObject& canvas = ListsScene::Page(harness.EmptyScene("Cart page"), "CartPage");
    Engine::SceneObject& object = Engine::RectTransform::CreateObject("ShopButton", &canvas);
    auto& label = object.AddComponent<Engine::Text>();
    // The label is attached before Settle runs the scene, so the button has it by the time it
    // types.
    object.AddComponent<Cart::CartShopButton>().buttonText = &label;
    Settle();
    EXPECT_FALSE(object.IsActiveSelf()) << "an empty cart";

    const WinePtr wine = MakeWine(1);
    cart->AddWineObjectToCart(wine);
    EXPECT_TRUE(object.IsActiveSelf());
    // Time for the text to be typed out in full.
    harness.Advance(0.6);
    EXPECT_EQ(label.GetText(), "Accéder à mon panier");
    // Goes from 1 to 2 and back to 1, so the line never leaves the cart. The next decrease takes
    // it out and the button with it.
    cart->IncreaseItemCount(wine);
    cart->DecreaseItemCount(wine);
    EXPECT_TRUE(object.IsActiveSelf()) << "a count change keeps it";
    cart->DecreaseItemCount(wine);
    EXPECT_FALSE(object.IsActiveSelf()) << "the last line gone";
}

} // namespace
