/*
 * Checks how favourite wines are kept, saved, exported and imported, by driving the real managers
 * and screens against a server whose answers are scripted. The usual path is to script an answer,
 * act through a manager or a button, call Settle so that the request and its effects run, then
 * look at the list, the saved file, the toast or the requests sent. Memory and file are compared
 * apart because a reload changes the first and leaves the second for the next save. An answer has
 * to be scripted before the action that asks for it, since an unscripted address gets a 404.
 */
#include "app/core/Static/SaveSystem.h"
#include "app/gui/Builders/Components/WineListItemBuilder.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/lists/Favorites/FavoriteButton.h"
#include "app/scenes/ListItemViews.h"
#include "engine/json/JsonDocument.h"
#include "engine/json/JsonWriter.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "tests/app/lists/ListsScene.h"

#include <gtest/gtest.h>

namespace {

using Engine::Net::HttpMethod;
using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

std::vector<int> Ids(const std::vector<WinePtr>& wines) {
    std::vector<int> ids;
    for (const auto& wine : wines) ids.push_back(wine->GetId());
    return ids;
}

// The ids of the records in the saved favourites file, in order.
std::vector<int> SavedIds() {
    // A missing file leaves this empty, so a test that expects no ids cannot tell a file with no
    // records from no file at all. Records are stored as JSON text, hence the Wine built from each
    // one just to read its id.
    std::vector<int> ids;
    if (const auto saved = Static::SaveSystem::LoadFavorites())
        for (const auto& json : saved->data) ids.push_back(API::Models::Wine(json).GetId());
    return ids;
}

// Turns escapes back into bytes, to compare an address with the text it was made from. In "a%20b"
// the '%' at index 1 has two characters after it, "20" reads as hexadecimal 32, a space, and the
// index skips both digits. A '%' with fewer than two characters behind it is copied as it is; two
// characters that are not hexadecimal make stoi throw.
std::string PercentDecoded(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            out += static_cast<char>(std::stoi(text.substr(i + 1, 2), nullptr, 16));
            i += 2;
        } else {
            out += text[i];
        }
    }
    return out;
}

// GoogleTest makes a new fixture for each test, so Start gives every test its own scene and
// nothing carries over. Listed reads the list in memory, in its order; SavedIds is its counterpart
// for the file.
struct FavoritesTest : ::testing::Test, Testing::ListsScene {
    void SetUp() override { Start(); }
    std::vector<int> Listed() { return Ids(favorites->GetFavorites().FavoriteWines()); }
};

TEST_F(FavoritesTest, AddingTwiceKeepsOneEntryAndRemovingAnAbsentWineChangesNothing) {
    struct Case {
        const char* name;
        std::vector<std::pair<bool, int>> steps; // add (true) or remove, wine id (a new object each time)
        std::vector<int> listed;
        // Null means that no message is looked for; it does not assert that the log stays silent.
        const char* logged;
    } cases[] = {
        {"twice the same wine",
         {{true, 1}, {true, 1}},
         {1},
         "<color=red>this wine is already in your favorites</color>"},
        {"a wine never added",
         {{true, 1}, {false, 2}},
         {1},
         "<color=red>this wine was not in your favorites</color>"},
        {"removed by another object", {{true, 1}, {false, 1}}, {}, nullptr},
    };
    // The cases run in one scene, so the list is emptied and the log cleared first. Otherwise the
    // wine 1 left by the first case would turn the opening add of the second into a duplicate, and
    // an old message could satisfy a later check.
    for (const Case& c : cases) {
        for (const auto& wine : favorites->GetFavorites().FavoriteWines())
            favorites->GetFavorites().RemoveWineFromFavorites(wine);
        harness.Log().Clear();
        for (const auto& [add, id] : c.steps)
            add ? favorites->AddWineToFavorites(MakeWine(id))
                : favorites->RemoveWineFromFavorites(MakeWine(id));
        EXPECT_EQ(Listed(), c.listed) << c.name;
        EXPECT_EQ(SavedIds(), c.listed) << c.name << ": the file follows every change";
        if (c.logged) {
            EXPECT_TRUE(harness.Log().Contains(c.logged)) << c.name;
        }
        EXPECT_FALSE(ToastMessage().empty()) << c.name << ": the manager still shows its toast";
    }
}

// Covers both directions of the undo: after an addition the toast's button takes the wine out,
// after a removal it puts it back, and the file has to agree each time.
TEST_F(FavoritesTest, AnnulerUndoesInMemoryAndInTheFile) {
    const WinePtr wine = MakeWine(3);
    favorites->AddWineToFavorites(wine);
    EXPECT_EQ(ToastMessage(), "Bouteille ajoutée à vos favoris");
    PressToastButton();
    EXPECT_EQ(Listed(), std::vector<int>{});
    EXPECT_EQ(SavedIds(), std::vector<int>{});

    favorites->AddWineToFavorites(wine);
    // The removal's toast takes over from the one of the addition just before. The press must
    // therefore undo the removal and leave 3; undoing the addition would leave nothing.
    favorites->RemoveWineFromFavorites(wine);
    EXPECT_EQ(ToastMessage(), "Bouteille supprimée de vos favoris");
    PressToastButton();
    EXPECT_EQ(Listed(), std::vector<int>{3});
    EXPECT_EQ(SavedIds(), std::vector<int>{3});
}

TEST_F(FavoritesTest, TheHeartFollowsTheFavouritesInEveryListShowingTheWine) {
    auto& scene = harness.EmptyScene("Lists");
    Engine::SceneObject& canvas = ListsScene::Page(scene, "Canvas");
    std::vector<Gui::Components::List::Custom::WineGuiList*> lists;
    for (const char* name : {"Home", "Search"}) {
        Engine::SceneObject& object = Engine::RectTransform::CreateObject(name, &canvas);
        auto& list = object.AddComponent<Gui::Components::List::Custom::WineGuiList>();
        list.itemTemplate = AppScenes::ListItemViews::WineRowItem();
        // MakeWine runs anew for each list, so wine 5 exists as two objects. A heart that compared
        // objects instead of ids would light up in one list only.
        list.Setup({MakeWine(5), MakeWine(6)});
        lists.push_back(&list);
    }
    Settle();
    // Finds a row by its place among the list's children, so it is valid only once Settle has let
    // the rows be built. The row is looked up again at each call, and item 0 is wine 5, item 1
    // wine 6.
    const auto heart = [&](int list, std::size_t item) {
        return lists[list]
            ->GetSceneObject()
            .GetChild(item)
            .GetComponent<Gui::Builders::Components::WineListItemBuilder>()
            ->favoritesButton;
    };
    heart(0, 0)->GetButton()->Click();
    EXPECT_EQ(Listed(), std::vector<int>{5});
    EXPECT_TRUE(heart(0, 0)->IsOn());
    EXPECT_TRUE(heart(1, 0)->IsOn()) << "another object of the same wine";
    EXPECT_FALSE(heart(1, 1)->IsOn());

    // The click lands on the other list's heart, which was lit by the first click. It has to
    // remove the wine, not add it again, so the state must come from the favourites and not from
    // which button was pressed.
    heart(1, 0)->GetButton()->Click();
    EXPECT_EQ(Listed(), std::vector<int>{});
    EXPECT_FALSE(heart(0, 0)->IsOn());
    EXPECT_FALSE(heart(1, 0)->IsOn());
}

TEST_F(FavoritesTest, AReloadAsksOnceForAllAndDropsAWineTheCatalogueNoLongerHasAtTheNextSave) {
    // Written straight to the file, past the manager, to stand for what an earlier run left
    // behind.
    Static::SaveSystem::SaveFavorites({{WineJson(7, Ean(7)), WineJson(8, Ean(8)), WineJson(9, Ean(9))}});
    // The three codes go in one address, in the saved order. The same string serves as the key of
    // the scripted answer and for the exact count further down, so a change of order or format
    // fails both.
    const std::string url =
        std::string(ApiBaseUrl) + "wines?ean[]=" + Ean(7) + "&ean[]=" + Ean(8) + "&ean[]=" + Ean(9);
    // The catalogue answers in its own order and has withdrawn the wine 8.
    Respond(url, {.body = "[" + WineJson(9, Ean(9)) + "," + WineJson(7, Ean(7)) + "]"});
    favorites->LoadData();
    Settle();
    // The answer came as 9 then 7, so getting 7 then 9 shows that the order is taken from the
    // file.
    EXPECT_EQ(Listed(), (std::vector<int>{7, 9})) << "in the saved order";
    const auto gets = SentUrls(HttpMethod::Get);
    EXPECT_EQ(std::count(gets.begin(), gets.end(), url), 1) << "one request for the three";
    EXPECT_EQ(SavedIds(), (std::vector<int>{7, 8, 9})) << "the file waits for the next save";
    EXPECT_TRUE(harness.Log().Contains("The favourite " + Ean(8) + " is not found once in the catalogue"));

    // This save writes what is in memory, 7 and 9 plus the new 10, and that is when 8 leaves the
    // file. Until then a withdrawn wine is still on disk.
    favorites->AddWineToFavorites(MakeWine(10));
    EXPECT_EQ(SavedIds(), (std::vector<int>{7, 9, 10}));

    // Reloading again (the return to the home page) keeps each wine once.
    favorites->LoadData();
    Settle();
    EXPECT_EQ(Listed(), (std::vector<int>{7, 9, 10}));
}

TEST_F(FavoritesTest, ExportShowsTheServersCodeUntilTheFavouritesChange) {
    exportScreen->Display(true);
    // With an empty list the handler stops at the toast, before anything is sent.
    exportScreen->OnGenerateCodeButtonClick();
    EXPECT_EQ(ToastMessage(), "Ajoutez des vins à vos favoris avant de les exporter");
    EXPECT_TRUE(SentUrls(HttpMethod::Post).empty()) << "no request with no favourites";

    favorites->AddWineToFavorites(MakeWine(1));
    fake->Respond(HttpMethod::Post, std::string(ApiBaseUrl) + "users",
                  {.status = 201, .body = R"({"id":"K7P2QX9A","data":""})"});
    // Holding the answer keeps the request in flight, which is the only time the button can be
    // seen disabled.
    fake->SetHold(true);
    exportScreen->generateCodeButton->Click();
    Settle();
    EXPECT_FALSE(exportScreen->generateCodeButton->GetInteractable()) << "waiting";
    const auto body = Engine::Json::JsonDocument::Parse(fake->Sent().back().body);
    // The size is asserted, not just expected, because element 0 is read on the next line. That
    // element is a string holding a wine's JSON, so it takes a second parse to reach the id.
    ASSERT_EQ(body["data"].Size(), 1u);
    EXPECT_EQ(API::Models::Wine(body["data"][0].GetString()).GetId(), 1);
    EXPECT_EQ(fake->Sent().back().body.find_first_of("\x80\xff"), std::string::npos) << "ASCII only";
    fake->SetHold(false);
    // The held request is completed by hand; the code in its "id" field then takes the place of
    // the button.
    for (const auto& request : fake->InFlight()) fake->Complete(*request);
    Settle();
    EXPECT_EQ(exportScreen->exportCodeText->GetText(), "K7P2QX9A");
    EXPECT_TRUE(exportScreen->exportCodeContainer->IsActiveSelf());
    EXPECT_FALSE(exportScreen->generateCodeButton->GetSceneObject().IsActiveSelf());

    // A code stands for the list that was sent. Once a second wine joins, it no longer matches, so
    // the text is cleared and the button comes back, enabled, with no Settle in between.
    favorites->AddWineToFavorites(MakeWine(2));
    EXPECT_EQ(exportScreen->exportCodeText->GetText(), "");
    EXPECT_FALSE(exportScreen->exportCodeContainer->IsActiveSelf());
    EXPECT_TRUE(exportScreen->generateCodeButton->GetSceneObject().IsActiveSelf());
    EXPECT_TRUE(exportScreen->generateCodeButton->GetInteractable());
}

TEST_F(FavoritesTest, AFailedExportToastsReportsTheLostConnectionAndLeavesTheButtonToTryAgain) {
    struct Case {
        const char* name;
        Engine::Net::FakeTransport::Response answer;
        // Tells a server that failed or could not be reached from one that answered something
        // unusable. The first two cases must mark the connection as lost; the last two report an
        // error and leave it up.
        bool connectionLost;
    } cases[] = {
        {"server error", {.status = 500, .body = R"({"error":"down"})"}, true},
        {"no connection", Engine::Net::FakeTransport::Failure(Engine::Net::NetworkError::NoConnection), true},
        {"an answer that is not JSON", {.status = 201, .body = "<html>oops</html>"}, false},
        {"an answer without a code", {.status = 201, .body = R"({"data":""})"}, false},
    };
    favorites->AddWineToFavorites(MakeWine(1));
    Catalogue(1); // reloaded when the app comes back online
    for (const Case& c : cases) {
        // A case that lost the connection leaves the popup open and the app offline, so the second
        // and third cases begin by undoing that. The fourth does not need it, because the third
        // stays connected.
        if (!connection->IsConnected()) {
            connection->OnRetrieveConnection(); // back online: the app returns to its home page
            popup->Display(false);
            harness.Advance(1);
        }
        ASSERT_FALSE(popup->IsDisplay());
        exportScreen->Display(true);
        // Without this the error count below could be met by an earlier case.
        harness.Log().Clear();
        fake->Respond(HttpMethod::Post, std::string(ApiBaseUrl) + "users", c.answer);
        exportScreen->OnGenerateCodeButtonClick();
        Settle();
        EXPECT_EQ(ToastMessage(), "Une erreur est survenue, réessayez") << c.name;
        // With no toast shown the left side becomes Info, so the check fails with a message
        // instead of following a null pointer.
        EXPECT_EQ(ShownToast() ? ShownToast()->toastType : ToastSystem::Models::ToastType::Info,
                  ToastSystem::Models::ToastType::Error)
            << c.name;
        EXPECT_GE(harness.Log().Count(Engine::LogLevel::Error), 1) << c.name;
        EXPECT_EQ(popup->IsDisplay(), c.connectionLost) << c.name;
        EXPECT_EQ(connection->IsConnected(), !c.connectionLost) << c.name;
        EXPECT_TRUE(exportScreen->generateCodeButton->GetSceneObject().IsActiveSelf()) << c.name;
        EXPECT_TRUE(exportScreen->generateCodeButton->GetInteractable()) << c.name;
        EXPECT_FALSE(exportScreen->exportCodeContainer->IsActiveSelf()) << c.name;
    }
}

TEST_F(FavoritesTest, ImportAddsTheListedWinesThenOpensTheFavouritesAfterOneSecond) {
    favorites->AddWineToFavorites(MakeWine(2));
    // The list's wines are looked up in one request.
    Respond(std::string(ApiBaseUrl) + "wines?ean[]=" + Ean(2) + "&ean[]=" + Ean(3),
            {.body = "[" + WineJson(2, Ean(2)) + "," + WineJson(3, Ean(3)) + "]"});
    // The backup has the same shape as the export's body: "data" is an array of strings, each one
    // the JSON of a wine.
    Engine::Json::JsonWriter writer;
    writer.BeginObject().Key("data").StringArray({WineJson(2, Ean(2)), WineJson(3, Ean(3))}).EndObject();
    Respond(std::string(ApiBaseUrl) + "users/K7P2QX9A", {.body = writer.Take()});
    importScreen->Display(true);
    importScreen->codeInputField->SetText("K7P2QX9A");
    importScreen->submitCodeButton->Click();
    Settle();
    EXPECT_EQ(Listed(), (std::vector<int>{2, 3})) << "the wine already there stays once";
    EXPECT_EQ(SavedIds(), (std::vector<int>{2, 3}));
    EXPECT_TRUE(importScreen->IsDisplay()) << "for a second";
    // Passes the one second for which the import screen stays up after a success; the checks above
    // ran before it, those below after.
    harness.Advance(1.1);
    EXPECT_EQ(ToastMessage(), "Vins importés avec succès");
    EXPECT_FALSE(importScreen->IsDisplay());
    EXPECT_TRUE(favoritesScreen->IsDisplay());
}

TEST_F(FavoritesTest, AnEmptyFieldOrAnUnknownCodeChangesNothing) {
    importScreen->Display(true);
    importScreen->submitCodeButton->Click();
    Settle();
    EXPECT_TRUE(harness.Log().Contains("InputField is empty", Engine::LogLevel::Error));
    for (const std::string& url : SentUrls(HttpMethod::Get))
        EXPECT_EQ(url.find("users"), std::string::npos) << "no request for an empty field";

    // Unscripted addresses get a 404, as the server answers a code it does not know.
    importScreen->codeInputField->SetText("NOSUCHCODE");
    importScreen->submitCodeButton->Click();
    Settle();
    EXPECT_EQ(ToastMessage(), "Une erreur est survenue, réessayez");
    EXPECT_FALSE(popup->IsDisplay()) << "the connection works: no lost-connection popup";
    // Longer than the second that follows a successful import, so a delayed closing would show up
    // here.
    harness.Advance(1.5);
    EXPECT_TRUE(importScreen->IsDisplay());
    EXPECT_EQ(Listed(), std::vector<int>{});
}

TEST_F(FavoritesTest, ATypedCodeReachesTheServerAsOneEscapedPathSegment) {
    // Most of these hold characters that mean something in an address: a slash would add a
    // segment, '?' would begin a query and '#' a fragment. The one of 10,000 letters checks that a
    // long code is not cut.
    const std::string codes[] = {"AB CD",    "../../wines",           "50%",        "a?random=1", "x#y",
                                 "\"quote'", std::string(10000, 'Z'), "slash/in/it"};
    for (const std::string& code : codes) {
        favorites->GetFavoritesFromApi(code, nullptr);
        Settle();
        const std::string url = SentUrls(HttpMethod::Get).back();
        const std::string prefix = std::string(ApiBaseUrl) + "users/";
        // A search from the end limited to position 0 tests whether the address starts with the
        // prefix. It is asserted because the segment is cut at the prefix's length.
        ASSERT_EQ(url.rfind(prefix, 0), 0u) << code;
        const std::string segment = url.substr(prefix.size());
        // The code is shortened in the message so that a failure on the long one does not print
        // 10,000 letters.
        EXPECT_EQ(segment.find_first_of("/?# \""), std::string::npos) << code.substr(0, 20);
        EXPECT_EQ(PercentDecoded(segment), code) << code.substr(0, 20);
        EXPECT_EQ(ToastMessage(), "Une erreur est survenue, réessayez") << "unknown code";
    }
}

TEST_F(FavoritesTest, ABackupAnswerThatIsNotAListGivesTheErrorToastAndFalse) {
    for (const char* body : {"not json", R"({"data":"x"})", R"({"data":[1,2]})", R"([])"}) {
        Respond(std::string(ApiBaseUrl) + "users/ODD", {.body = body});
        // Left without a value until the callback runs, so a callback that is not called fails the
        // comparison with false. The callback writes to this local, so Settle must finish the
        // request before the loop's turn ends.
        std::optional<bool> result;
        favorites->GetFavoritesFromApi("ODD", [&result](bool ok) { result = ok; });
        Settle();
        EXPECT_EQ(result, false) << body;
        EXPECT_EQ(ToastMessage(), "Une erreur est survenue, réessayez") << body;
    }
}

} // namespace
