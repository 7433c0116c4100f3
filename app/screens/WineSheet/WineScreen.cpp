/*
 * Shows the sheet of one wine and keeps it up to date while the wine, the lists or the rating
 * change. Setup leaves the old wine, listens to the new one and calls RefreshGui, which fills
 * every block, asks for similar wines and starts a delayed layout rebuild. Later news takes
 * narrower paths: stock status, favourites and rating touch only their own widgets, while a list
 * change on another object of the same wine refreshes the whole sheet. Button clicks are passed to
 * the cart, favourites and rating actions. The time between Setup and OnHide is reported when the
 * sheet closes.
 */
#include "app/screens/WineSheet/WineScreen.h"

#include "app/analytics/AnalyticsManager.h"
#include "app/api/Managers/WineManager.h"
#include "app/api/Models/Wine.h"
#include "app/api/Pictos/PictosManager.h"
#include "app/ar/Managers/ArManager.h"
#include "app/gui/Components/DownloadableImage.h"
#include "app/gui/Components/List/Custom/SpriteGuiList.h"
#include "app/gui/Components/List/Custom/WineGuiList.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/lists/Cart/CartActions.h"
#include "app/lists/Favorites/FavoriteButton.h"
#include "app/lists/Favorites/FavoritesActions.h"
#include "app/lists/Rating/RatingActions.h"
#include "app/screens/Medias/MediasContainer.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/strings/DateTime.h"
#include "engine/strings/UrlEscape.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <utf8proc.h>

namespace Gui::Screen::MainScene {

namespace {

void SetText(Engine::Text* text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetVisible(Engine::SceneObject* object, bool visible) {
    if (object) object->SetActive(visible);
}

// The parent of a text is its block.
void SetBlockVisible(Engine::Text* text, bool visible) {
    if (text && text->GetSceneObject().GetParent()) text->GetSceneObject().GetParent()->SetActive(visible);
}

// Makes names comparable whatever their case or their way of writing accents: an "É" stored as one
// character and one stored as E plus a combining accent fold to the same bytes. The library
// returns null on failure, such as invalid UTF-8, and the text is then used unchanged; otherwise
// the result is malloc memory that has to be released with free.
std::string Lower(const std::string& text) {
    auto* folded = utf8proc_NFKC_Casefold(reinterpret_cast<const utf8proc_uint8_t*>(text.c_str()));
    if (!folded) return text;
    std::string lower(reinterpret_cast<char*>(folded));
    std::free(folded);
    return lower;
}

} // namespace

// One event for all sheets, created at the first call, so a listener does not depend on a
// particular screen object.
Engine::Event<WineScreen::Clock::time_point, WineScreen::Clock::time_point, std::string>&
WineScreen::OnCloseProductScreen() {
    static Engine::Event<Clock::time_point, Clock::time_point, std::string> event;
    return event;
}

Engine::Event<std::string>& WineScreen::OnVideoPlaying() {
    static Engine::Event<std::string> event;
    return event;
}

void WineScreen::OnStart() {
    Rating::RatingActions::Current().onRatingChanged.Add(*this, [this](int id) { OnRatingChanged(id); });
    if (simpleRateButton) simpleRateButton->OnClick().Add(*this, [this] { OnRatingButtonClick(); });
    if (headerCartButton) headerCartButton->OnClick().Add(*this, [this] { OnHeaderCartButtonClick(); });
    if (similarWineGuiList)
        similarWineGuiList->onClickItem =
            Engine::Guarded(*this, [this](WinePtr wine) { OnClickSimilarWine(wine); });
}

// The action objects are not owned by the screen, and their handlers capture it; they are taken
// off here so that no call reaches a destroyed sheet.
void WineScreen::OnDestroy() {
    Detach();
    Favorites::FavoritesActions::Current().onFavoriteListChanged.RemoveAll(*this);
    Cart::CartActions::Current().onCartListChanged.RemoveAll(*this);
    Rating::RatingActions::Current().onRatingChanged.RemoveAll(*this);
}

void WineScreen::Detach() {
    if (!_wineObject) return;
    // The stock event belongs to the concrete Wine and not to the interface, hence the cast. Other
    // implementations have no handler to remove.
    if (auto* wine = dynamic_cast<API::Models::Wine*>(_wineObject.get()))
        wine->onStockStatusReceived.Remove(_stockHandler);
    _wineObject->RemoveWineObjectListener(this);
}

void WineScreen::Setup(WinePtr obj) {
    startDate = Clock::now();
    // Must run before the pointer is replaced: afterwards it would look for the handlers on the
    // new wine, and the old one would go on calling this screen.
    Detach();
    _wineObject = std::move(obj);
    if (_wineObject) {
        if (auto* wine = dynamic_cast<API::Models::Wine*>(_wineObject.get()))
            _stockHandler = wine->onStockStatusReceived.Add(
                *this, [this](Managers::StockStatus status) { SwitchToStockStatus(status); });
        _wineObject->AddWineObjectListener(this);
    }
    RefreshGui();
}

void WineScreen::Clear() {
    Detach();
    _wineObject = nullptr;
    RefreshGui();
}

void WineScreen::ClearGui() {
    if (wineImage) wineImage->Clear();
    SetText(titleText, "");
    SetText(rvfRateText, "");
    SetText(priceText, "");
    SetText(priceBottomText, "");
    if (cartButton) cartButton->OnClick().RemoveAll(*this);
    if (favoritesButton) favoritesButton->SetToggleOff(false);
    if (ratingButton) ratingButton->SetToggleOff(false);
}

void WineScreen::SubscribeToLists() {
    // RefreshGui comes here on every pass with a wine; without the flag each pass would add
    // another pair of handlers, and one list change would be handled several times.
    if (_listsSubscribed) return;
    _listsSubscribed = true;
    Favorites::FavoritesActions::Current().onFavoriteListChanged.Add(
        *this, [this](const WinePtr& wine) { OnChangeInFavoritesList(wine); });
    Cart::CartActions::Current().onCartListChanged.Add(
        *this, [this](const WinePtr& wine) { OnChangeInCartList(wine); });
}

// Joins only the parts that exist, so no separator is left hanging: "France", "Alsace" and "75 cl"
// give "France • Alsace • 75 cl", and without a country the line is "Alsace • 75 cl".
std::string WineScreen::OriginLine(const API::Interfaces::IWineObject& wine) {
    std::string line = wine.GetCountry();
    for (const std::string& part : {wine.GetRegion(), wine.GetVolume()}) {
        if (part.empty()) continue;
        if (!line.empty()) line += " • ";
        line += part;
    }
    return line;
}

const RegionImages* WineScreen::FindRegionImage(const std::string& region) const {
    // Every name starts with an empty region: a wine without one shows no map rather than the first.
    if (region.empty()) return nullptr;
    const std::string wanted = Lower(region);
    // The entry may be longer than the wine's region but not shorter: "Loire" finds "Loire
    // Valley", not the reverse. The first match in array order decides, and if it has no picture
    // the search ends with null.
    for (const RegionImages& entry : regionImageArray)
        if (Lower(entry.regionName).starts_with(wanted)) return entry.regionImage ? &entry : nullptr;
    return nullptr;
}

void WineScreen::RefreshGui() {
    // A copy of the pointer keeps the wine alive to the end of the refresh, even if something
    // called on the way replaces the member.
    const WinePtr wine = _wineObject;
    if (!wine) {
        ClearGui();
        return;
    }
    if (auto* manager = Managers::WineManager::Instance())
        manager->SearchWineWithCustomQuery(
            GetSimilarRequest(),
            Engine::Guarded(*this,
                            [this](std::shared_ptr<const Managers::WineManager::WineList> results) {
                                OnSimilarCollectionResponse(results.get());
                            }),
            10);
    SubscribeToLists();
    SetText(titleText, wine->GetDisplayName());
    SetText(baselineText, OriginLine(*wine));
    SetVisible(discountContainer, !wine->GetDiscount().empty());
    SetText(discountText, wine->GetDiscount());
    if (wineImage) {
        // The empty icon goes in first, so the picture of the previous wine does not stay while
        // the new one loads or when there is no path.
        if (auto* pictos = Pictos::PictosManager::Instance())
            wineImage->SetSprite(pictos->GetEmptyWineIcon());
        if (!wine->GetImagePath().empty()) wineImage->SetupAndDisplay(wine->GetImagePath());
    }
    SetVisible(pictoPepite, wine->IsPepite());
    // When the price is not to be displayed, both price texts are emptied, not left with the last
    // wine's price.
    const std::string price = wine->ShouldDisplayPrice() ? wine->GetPrice() + " €" : "";
    SetText(priceText, price);
    SetText(priceBottomText, price);
    if (rvfRateText) rvfRateText->GetSceneObject().SetActive(wine->GetRvfRate() > 0);
    SetText(rvfRateText, "Note de la Revue du Vin de France : <b><color=black>" + wine->GetRvfRateString() +
                             "</color></b>");
    SetVisible(publicRateContainer, false);
    // Shows the status known now; a later one arrives through the handler added in Setup.
    SwitchToStockStatus(wine->GetStockStatus());
    if (pictosContainer) pictosContainer->Setup(wine->GetPictosForMiniatures());

    // The way to the tasting notes is hidden only if all five texts are empty. Structure,
    // expression and marks are not looked at here.
    const bool noTasting = wine->GetTemperatureInfos().empty() && wine->GetDressInfos().empty() &&
                           wine->GetNoseInfos().empty() && wine->GetMouthInfos().empty() &&
                           wine->GetPairingInfos().empty();
    SetVisible(buttonTaste, !noTasting);
    if (noTasting) Engine::Log::Info("All Infos Empty");

    if (mediasContainer) {
        mediasContainer->OnVideoStartPlaying.Set(*this, [this] { OnVideoStartPlaying(); });
        const std::vector<std::string> images = wine->GetMediaImage();
        mediasContainer->GetSceneObject().SetActive(!images.empty() || !wine->GetVideo().empty());
        mediasContainer->Setup(images, wine->GetVideo());
    }
    SetText(detailsText, wine->GetDetails());
    SetBlockVisible(commentText, !wine->GetRvfComment().empty());
    SetText(commentText, wine->GetRvfComment());
    SetText(domainText, wine->GetDomainDescription());

    const RegionImages* map = FindRegionImage(wine->GetRegion());
    if (regionImageSprite) {
        regionImageSprite->SetSprite(map ? map->regionImage : nullptr);
        if (auto* block = regionImageSprite->GetSceneObject().GetParent()) block->SetActive(map != nullptr);
    }
    // The block stays for a map alone. A wine with a map but no description keeps the block
    // visible, and the next line hides just the text inside it.
    if (domainText) SetBlockVisible(domainText, !wine->GetDomainDescription().empty() || map != nullptr);
    if (domainText) domainText->GetSceneObject().SetActive(!wine->GetDomainDescription().empty());

    if (cartButton) {
        // The same wine can be refreshed several times; without the removal, handlers would pile
        // up and one click would add the wine to the cart once for each.
        cartButton->OnClick().RemoveAll(*this);
        cartButton->OnClick().Add(*this, [this] { OnCartButtonClick(); });
    }
    if (favoritesButton) {
        // The handler is off while the state is set and comes back afterwards, so setting the
        // toggle cannot be taken for a click by the user. The rating button below follows the same
        // order.
        favoritesButton->onClick.RemoveAll(*this);
        favoritesButton->SetToggleState(wine->IsInFavorites(), true);
        favoritesButton->onClick.Add(*this, [this] { OnFavoriteButtonClick(); });
    }
    if (ratingButton) {
        ratingButton->onClick.RemoveAll(*this);
        ratingButton->SetToggleState(wine->IsRated(), true);
        ratingButton->onClick.Add(*this, [this] { OnRatingButtonClick(); });
    }
    if (scrollRect) scrollRect->SetNormalizedPosition({1, 1});
    StartRoutine(WaitAndForceRefreshLayout());
}

std::string WineScreen::GetSimilarRequest() const {
    return _wineObject ? GetSimilarRequest(*_wineObject) : "";
}

std::string WineScreen::GetSimilarRequest(const API::Interfaces::IWineObject& wine) {
    // Values are escaped: a region such as "Vallée du Rhône" would otherwise put spaces (or an "&") in the
    // address. Accents go first, as the lookup would drop them from the address anyway.
    const auto value = [](const std::string& text) {
        return Engine::Strings::UrlEscape::Form(Managers::WineManager::RemoveDiacritics(text));
    };
    std::string query;
    if (!wine.GetRegion().empty()) query += "region=" + value(wine.GetRegion()) + "&";
    if (!wine.GetColor().empty()) query += "color=" + value(wine.GetColor()) + "&";
    // The range goes from 70 % to 130 % of the price, each end rounded down: a price of 15 gives
    // 10.5 and 19.5, so the query ends in "10..19". Region and color are left out when empty, but
    // the range is always there.
    const float price = wine.GetPriceValue();
    const auto low = static_cast<long long>(std::floor(price * 0.7f));
    const auto high = static_cast<long long>(std::floor(price * 1.3f));
    return query + "prixVente[between]=" + std::to_string(low) + ".." + std::to_string(high);
}

void WineScreen::OnSimilarCollectionResponse(const std::vector<WinePtr>* results) {
    std::vector<WinePtr> similar;
    // The wine on display would match its own region, color and price range, so it is taken out by
    // its EAN. If nothing else remains, the whole block is hidden.
    const std::string ean = _wineObject ? _wineObject->GetEan() : "";
    // A failed request (no list) is an empty answer.
    if (results)
        for (const WinePtr& wine : *results)
            if (wine && wine->GetEan() != ean) similar.push_back(wine);
    SetVisible(similarWinesContainer, !similar.empty());
    if (similarWineGuiList) similarWineGuiList->Setup(similar);
    if (similarScrollRect) similarScrollRect->SetNormalizedPosition({0, 0});
}

void WineScreen::SwitchToStockStatus(Managers::StockStatus stockStatus) {
    using Managers::StockStatus;
    // At most one of the four marks is visible; a status that is none of these hides them all.
    SetVisible(stockStatusAvailable, stockStatus == StockStatus::Available);
    SetVisible(stockStatusLowStock, stockStatus == StockStatus::LowStok);
    SetVisible(stockStatusUnavailable, stockStatus == StockStatus::Unavailable);
    SetVisible(stockStatusShopOnly, stockStatus == StockStatus::ShopOnly);
}

Engine::Routine WineScreen::WaitAndForceRefreshLayout() {
    co_await Engine::EndOfFrame{};
    // The outer layout is rebuilt once the new contents have had time to settle, and then the
    // parent of the discount text on its own.
    co_await Engine::Seconds{0.1};
    if (rectTransformToRefresh) Engine::LayoutUpdater::RebuildNow(*rectTransformToRefresh);
    if (discountText && discountText->GetSceneObject().GetParent())
        if (auto* rect = Engine::RectTransform::Of(*discountText->GetSceneObject().GetParent()))
            Engine::LayoutUpdater::RebuildNow(*rect);
}

void WineScreen::OnAddedToFavorites() {
    // The state is read from the wine instead of being assumed from the call, which is why the
    // removal can share this method. A sheet that is not displayed is left alone.
    if (IsDisplay() && favoritesButton && _wineObject)
        favoritesButton->SetToggleState(_wineObject->IsInFavorites(), true);
}

void WineScreen::OnRemoveFromFavorites() { OnAddedToFavorites(); }

void WineScreen::OnDisplay(Interface::IScreen& screen) {
    AnimatedScreen::OnDisplay(screen);
    // Tracking is off while the sheet is displayed; OnHide turns it on again, so the two calls
    // have to stay paired.
    if (auto* ar = Managers::ArManager::Instance()) ar->EnableTracking(false);
}

void WineScreen::OnHide(Interface::IScreen& screen) {
    AnimatedScreen::OnHide(screen);
    if (auto* ar = Managers::ArManager::Instance()) ar->EnableTracking(true);
    if (mediasContainer) mediasContainer->StopVideo();
    SetSortingOrder(defaultSortingOrder);
    // The start was taken in Setup, so another wine set up while the sheet is open restarts the
    // measured time. Analytics gets both moments as local dates, the event gets the raw time
    // points.
    endDate = Clock::now();
    const std::string ean = _wineObject ? _wineObject->GetEan() : "";
    if (auto* analytics = Managers::AnalyticsManager::Instance()) {
        const auto local = [](Clock::time_point at) {
            return Engine::Strings::DateTime::Local(Clock::to_time_t(at));
        };
        analytics->OnCloseProductScreen(local(startDate), local(endDate), ean);
    }
    OnCloseProductScreen().Invoke(startDate, endDate, ean);
}

void WineScreen::OnCartButtonClick() {
    if (_wineObject) Cart::CartActions::Current().AddWineObjectToCart(_wineObject);
}

void WineScreen::OnFavoriteButtonClick() {
    if (_wineObject) Favorites::FavoritesActions::Current().OnFavoriteButtonClick(_wineObject);
}

void WineScreen::OnRatingButtonClick() {
    if (_wineObject) Rating::RatingActions::Current().DisplayRatingScreen(_wineObject);
}

void WineScreen::OnTasteScreenButtonClick() {
    // Paused here, whereas OnHide stops the video.
    if (mediasContainer) mediasContainer->PauseVideo();
    if (auto* manager = Managers::WineManager::Instance(); manager && _wineObject)
        manager->DisplayTasteScreen(_wineObject);
}

void WineScreen::OnHeaderCartButtonClick() {
    if (mediasContainer) mediasContainer->PauseVideo();
    SetSortingOrder(defaultSortingOrder);
    if (auto* gui = Managers::GuiManager::Instance()) gui->DisplayScreen("Cart");
}

void WineScreen::OnClickSimilarWine(WinePtr wineObject) {
    if (auto* manager = Managers::WineManager::Instance())
        manager->DisplayWineScreen(std::move(wineObject), -1);
}

void WineScreen::OnVideoStartPlaying() {
    if (!_wineObject) return;
    if (auto* analytics = Managers::AnalyticsManager::Instance())
        analytics->OnVideoPlaying(_wineObject->GetEan());
    OnVideoPlaying().Invoke(_wineObject->GetEan());
}

void WineScreen::OnRatingChanged(int wineId) {
    // The signal comes for any rated wine, so the id is compared before the toggle is touched.
    if (IsDisplay() && _wineObject && ratingButton && wineId == _wineObject->GetId())
        ratingButton->SetToggleState(_wineObject->IsRated(), true);
}

void WineScreen::OnChangeInFavoritesList(const WinePtr& wineObject) {
    // The same wine can exist as several objects. A change on the displayed object itself is
    // skipped, because this screen already listens to it; another object with the same EAN would
    // not reach that listener, so the sheet is refreshed.
    if (_wineObject && wineObject && wineObject != _wineObject &&
        wineObject->GetEan() == _wineObject->GetEan())
        RefreshGui();
}

// Cart changes follow the same rule: only another object with the displayed wine's EAN causes a
// refresh.
void WineScreen::OnChangeInCartList(const WinePtr& wineObject) { OnChangeInFavoritesList(wineObject); }

} // namespace Gui::Screen::MainScene
