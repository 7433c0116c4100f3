#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace Gui::Screen::Base {
class Screen;
}

namespace Managers {

// The single way wines are read from the catalogue API, with a response cache by URL for the whole run;
// also opens the wine and tasting sheets for a wine.
class WineManager : public Helpers::Singletons::SceneSingleton<WineManager> {
public:
    using WineList = std::vector<std::shared_ptr<API::Interfaces::IWineObject>>;
    // A list (maybe empty) on success, null on failure. A cached answer comes before the call returns.
    using WinesCallback = std::function<void(std::shared_ptr<const WineList>)>;
    static constexpr int DefaultItemCount = 800;

    void Search(const std::string& url, WinesCallback callback, bool addToCache = true);
    void GetWine(const std::string& ean, WinesCallback callback);
    void GetWineCollectionByEans(WinesCallback callback, const std::vector<std::string>& eans);
    void SearchWine(const std::string& searchText, WinesCallback callback,
                    const std::string& additionalQuery = "", int items = -1);
    // An empty query asks for random wines.
    void SearchWineWithCustomQuery(const std::string& query, WinesCallback callback, int items = -1);
    // Opens the wine sheet on the first wine found; nothing while the sheet is shown.
    void SearchAndDisplayWineScreen(const std::string& ean);

    // A sorting order above 0 puts the sheet just above the caller's screen.
    void DisplayWineScreen(std::shared_ptr<API::Interfaces::IWineObject> targetWine,
                           int currentSortingOrder = -1);
    void DisplayTasteScreen(std::shared_ptr<API::Interfaces::IWineObject> wineObject);
    void OnSearchByEanSuccess(const std::shared_ptr<const WineList>& wineObjects);
    void ClearCachedApiResponse();
    bool IsCached(const std::string& url) const { return _cachedApiResponse.contains(url); }

    static std::string RemoveDiacritics(std::string_view text);
    // The wines of a JSON array, in order; anything else gives an empty list and an error log.
    static WineList ParsedSearchWineResult(const std::string& data);

protected:
    void OnStart() override;

private:
    // The wines of an answered URL, built once from its body; the first caller gets them, every later lookup
    // records of its own that share their texts. Null while the request is on its way.
    using CachedResponse = std::shared_ptr<const WineList>;
    void OnReply(const std::string& url, bool networkOrHttpError, const std::string& error,
                 const std::string& body, const WinesCallback& callback);
    void ResolveScreens();
    static Gui::Screen::Base::Screen* Resolve(Engine::WeakRef<Gui::Screen::Base::Screen>& screen,
                                              const char* key);
    static int ItemCount(int items) { return items <= 0 ? DefaultItemCount : items; }

    std::unordered_map<std::string, CachedResponse> _cachedApiResponse;
    Engine::WeakRef<Gui::Screen::Base::Screen> _wineScreen;
    Engine::WeakRef<Gui::Screen::Base::Screen> _tastingScreen;
};

} // namespace Managers
