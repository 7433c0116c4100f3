/*
 * Fetches wines from the catalogue API, remembers the answers by URL and shows a wine on its sheet
 * or on the tasting screen. The public searches build a URL and end in Search, which answers from
 * the cache or sends a request; OnReply then parses the body, updates the cache and calls back.
 * The screens are held by weak references and looked up again when one is empty, so a display call
 * works whether or not the screen was there at start.
 */
#include "app/api/Managers/WineManager.h"

#include "app/api/ApiHelpers.h"
#include "app/api/Interfaces/IWineScreen.h"
#include "app/api/Managers/ApiManager.h"
#include "app/api/Models/Wine.h"
#include "app/core/Managers/InternetConnectionManager.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Base/Screen.h"
#include "engine/core/Log.h"
#include "engine/json/JsonDocument.h"
#include "engine/strings/Unicode.h"

namespace Managers {

using API::ApiHelpers;
using Gui::Screen::Base::Screen;

void WineManager::OnStart() { ResolveScreens(); }

// The reference is passed in so that a successful lookup refills it for the next call. The result
// is null when there is no GuiManager or the object found is not a Screen, so callers test it.
Screen* WineManager::Resolve(Engine::WeakRef<Screen>& screen, const char* key) {
    if (!screen)
        if (GuiManager* gui = GuiManager::Instance()) screen = dynamic_cast<Screen*>(gui->GetScreen(key));
    return screen.Get();
}

void WineManager::ResolveScreens() {
    Resolve(_wineScreen, "Wine");
    Resolve(_tastingScreen, "Tasting");
}

std::string WineManager::RemoveDiacritics(std::string_view text) {
    return Engine::Strings::Unicode::RemoveDiacritics(text);
}

WineManager::WineList WineManager::ParsedSearchWineResult(const std::string& data) {
    WineList wines;
    // One document for every answer: its parser keeps its buffers, so a large answer does not map fresh
    // memory each time. The records copy what they keep, so nothing points into it afterwards.
    thread_local Engine::Json::JsonDocument document;
    // A body from the network is read where it lies (it keeps room for the parser); a text without room is
    // copied.
    document.ReparseInPlace(data);
    if (!document.Root().IsArray()) {
        Engine::Log::Error("<color=red>Search result is not a JSON array</color>");
        return wines;
    }
    wines.reserve(document.Root().Size());
    for (Engine::Json::JsonValue node : document.Root().Items()) {
        auto wine = std::make_shared<API::Models::Wine>(node);
        // Every record of an 800-wine answer is 1.6 MB of text: only written when debug logging is on.
        if (Engine::Log::IsDebugEnabled()) Engine::Log::Debug("result node : " + wine->GetJsonObject());
        wines.push_back(std::move(wine));
    }
    return wines;
}

void WineManager::Search(const std::string& rawUrl, WinesCallback callback, bool addToCache) {
    // The cleaned URL is both the cache key and what is sent, so two spellings that differ only in
    // accents share one entry.
    const std::string url = RemoveDiacritics(rawUrl);
    // An entry has two states: a null list means the answer is still awaited, a list means it has
    // come. No entry at all means nothing is known of the URL.
    if (auto it = _cachedApiResponse.find(url); it != _cachedApiResponse.end()) {
        Engine::Log::Info("Url already requested");
        if (it->second) {
            Engine::Log::Info("Returning a cached response");
            if (callback)
                callback(std::make_shared<const WineList>(API::Models::Wine::NewRecords(*it->second)));
            return;
        }
        // The waiting entry keeps no callbacks, so the code goes on and sends a request for this
        // caller too, whose own reply will answer it.
        Engine::Log::Info("No response from this url exist, the request is on its way");
    } else if (addToCache) {
        _cachedApiResponse.emplace(url, nullptr);
    }
    ApiManager* api = ApiManager::Instance();
    if (!api) {
        Engine::Log::Error("<color=red>WineManager: no ApiManager to send " + url + "</color>");
        // Takes back the waiting entry made above, or IsCached would report a URL that was never
        // sent.
        _cachedApiResponse.erase(url);
        if (callback) callback(nullptr);
        return;
    }
    api->Get(url,
             Engine::Guarded(*this, [this, callback = std::move(callback)](Engine::Net::WebRequest& request) {
                 OnReply(request.GetUrl(), request.IsNetworkError() || request.IsHttpError(),
                         request.GetError(), request.GetText(), callback);
             }));
}

void WineManager::OnReply(const std::string& url, bool networkOrHttpError, const std::string& error,
                          const std::string& body, const WinesCallback& callback) {
    if (networkOrHttpError || !error.empty()) {
        Engine::Log::Error(error);
        // With the entry gone, a later search for this URL starts afresh.
        _cachedApiResponse.erase(url);
        // An error text alone is logged and answered with null, but only a network or HTTP failure
        // is reported as a lost connection.
        if (networkOrHttpError)
            if (InternetConnectionManager* connection = InternetConnectionManager::Instance())
                connection->OnConnectionLost();
        if (callback) callback(nullptr);
        return;
    }
    auto wines = std::make_shared<const WineList>(ParsedSearchWineResult(body));
    // An empty body is kept as a request still to be answered, as an empty cached text would be.
    _cachedApiResponse.insert_or_assign(url, body.empty() ? nullptr : wines);
    if (callback) callback(std::move(wines));
}

void WineManager::GetWine(const std::string& ean, WinesCallback callback) {
    Search(ApiHelpers::SearchWineByEanUrl(ean), std::move(callback), false);
}

void WineManager::GetWineCollectionByEans(WinesCallback callback, const std::vector<std::string>& eans) {
    Search(ApiHelpers::ListOfWineByEanUrl(eans), std::move(callback));
}

void WineManager::SearchWine(const std::string& searchText, WinesCallback callback,
                             const std::string& additionalQuery, int items) {
    // Accents go before the text is escaped, or they would reach the URL as percent-encoded bytes.
    Search(ApiHelpers::CustomSearchWineUrl(RemoveDiacritics(searchText), additionalQuery, ItemCount(items)),
           std::move(callback));
}

void WineManager::SearchWineWithCustomQuery(const std::string& query, WinesCallback callback, int items) {
    // The item count only goes into the query URL; for an empty query it plays no part.
    Search(query.empty() ? ApiHelpers::RandomSearchWineUrl()
                         : ApiHelpers::QuerySearchWineUrl(query, ItemCount(items)),
           std::move(callback));
}

void WineManager::SearchAndDisplayWineScreen(const std::string& ean) {
    // Checked before the search is sent, so a scan or tap made while the sheet is open costs no
    // request.
    if (Screen* screen = Resolve(_wineScreen, "Wine"); screen && screen->IsDisplay()) return;
    Search(
        ApiHelpers::SearchWineByEanUrl(ean),
        [this](std::shared_ptr<const WineList> wines) { OnSearchByEanSuccess(wines); }, false);
}

void WineManager::OnSearchByEanSuccess(const std::shared_ptr<const WineList>& wineObjects) {
    // A failed request (null) and an answer with no wines end the same way: the sheet stays as it
    // is.
    if (!wineObjects || wineObjects->empty()) {
        Engine::Log::Error("Nothing found");
        return;
    }
    DisplayWineScreen(wineObjects->front());
}

void WineManager::DisplayWineScreen(std::shared_ptr<API::Interfaces::IWineObject> targetWine,
                                    int currentSortingOrder) {
    Screen* screen = Resolve(_wineScreen, "Wine");
    if (!screen) return;
    // An order of 5 puts the sheet at 6; the default of -1 leaves its order untouched.
    if (currentSortingOrder > 0) screen->SetSortingOrder(currentSortingOrder + 1);
    screen->Display(true);
    // The wine is handed over through an interface the screen may or may not have; a screen
    // without it is shown but not filled.
    if (auto* wineScreen = dynamic_cast<API::Interfaces::IWineScreen*>(screen))
        wineScreen->Setup(std::move(targetWine));
}

void WineManager::DisplayTasteScreen(std::shared_ptr<API::Interfaces::IWineObject> wineObject) {
    Screen* screen = Resolve(_tastingScreen, "Tasting");
    if (!screen) return;
    // Setup comes before RefreshGui so that the refresh works on the new wine, and the screen is
    // shown last.
    if (auto* tastingScreen = dynamic_cast<API::Interfaces::IWineScreen*>(screen))
        tastingScreen->Setup(std::move(wineObject));
    screen->RefreshGui();
    screen->Display(true);
}

// Waiting entries go too, but a reply still on its way is stored again when OnReply receives it.
void WineManager::ClearCachedApiResponse() { _cachedApiResponse.clear(); }

} // namespace Managers
