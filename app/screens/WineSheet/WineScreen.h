#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/api/Interfaces/IWineObjectListener.h"
#include "app/api/Interfaces/IWineScreen.h"
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Screen/Base/AnimatedScreen.h"
#include "app/screens/WineSheet/RegionImages.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"

#include <chrono>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Button;
class Image;
class ScrollRect;
class Text;
class RectTransform;
} // namespace Engine

namespace Favorites {
class FavoriteButton;
}
namespace Gui::Components {
class DownloadableImage;
namespace List::Custom {
class SpriteGuiList;
class WineGuiList;
} // namespace List::Custom
} // namespace Gui::Components

namespace Gui::Screen::MainScene {

class MediasContainer;

// The page of one wine ("Wine"): name, origin, picture, price and offer, stock, pictograms, ratings, details,
// comment, the estate with its region's map, pictures and video, and similar wines. Its buttons put the
// wine in the cart, toggle the favourite, rate it and open the tasting sheet.
class WineScreen : public Base::AnimatedScreen,
                   public Builders::Interfaces::IBuilder<std::shared_ptr<API::Interfaces::IWineObject>>,
                   public API::Interfaces::IWineObjectListener,
                   public API::Interfaces::IWineScreen {
public:
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;
    using Clock = std::chrono::system_clock;

    int defaultSortingOrder = 12;
    Clock::time_point startDate{};
    Clock::time_point endDate{};

    Engine::Button* headerCartButton = nullptr;
    Engine::Text* titleText = nullptr;
    Engine::Text* baselineText = nullptr;
    Engine::Text* discountText = nullptr;
    Engine::SceneObject* discountContainer = nullptr;
    Gui::Components::DownloadableImage* wineImage = nullptr;
    Engine::SceneObject* pictoPepite = nullptr;
    Engine::Text* priceText = nullptr;
    Engine::Text* priceBottomText = nullptr;
    Engine::SceneObject* stockStatusAvailable = nullptr;
    Engine::SceneObject* stockStatusLowStock = nullptr;
    Engine::SceneObject* stockStatusUnavailable = nullptr;
    Engine::SceneObject* stockStatusShopOnly = nullptr;
    Engine::SceneObject* buttonTaste = nullptr;
    Engine::SceneObject* publicRateContainer = nullptr;
    Engine::Text* rvfRateText = nullptr;
    Engine::Button* simpleRateButton = nullptr;
    Gui::Components::List::Custom::SpriteGuiList* pictosContainer = nullptr;
    Engine::Text* detailsText = nullptr;
    Engine::Text* commentText = nullptr;
    Engine::Text* domainText = nullptr;
    std::vector<RegionImages> regionImageArray;
    Engine::Image* regionImageSprite = nullptr;
    MediasContainer* mediasContainer = nullptr;
    Favorites::FavoriteButton* favoritesButton = nullptr;
    // A tinted glyph that toggles like the heart: lit when the wine is rated.
    Favorites::FavoriteButton* ratingButton = nullptr;
    Engine::Button* cartButton = nullptr;
    Gui::Components::List::Custom::WineGuiList* similarWineGuiList = nullptr;
    Engine::SceneObject* similarWinesContainer = nullptr;
    Engine::ScrollRect* similarScrollRect = nullptr;
    Engine::RectTransform* rectTransformToRefresh = nullptr;
    Engine::ScrollRect* scrollRect = nullptr;

    // The viewing period of a wine when the sheet is hidden, and each start of its video from the
    // beginning; both are posted as analytics events too.
    static Engine::Event<Clock::time_point, Clock::time_point, std::string>& OnCloseProductScreen();
    static Engine::Event<std::string>& OnVideoPlaying();

    // IBuilder and IWineScreen.
    WinePtr GetObject() const override { return _wineObject; }
    void Setup(WinePtr obj) override;
    void Clear() override;
    void RefreshGui() override;
    Engine::SceneObject& GetSceneObject() const override { return Component::GetSceneObject(); }

    void SwitchToStockStatus(Managers::StockStatus stockStatus);
    std::string GetSimilarRequest() const;
    static std::string GetSimilarRequest(const API::Interfaces::IWineObject& wine);
    static std::string OriginLine(const API::Interfaces::IWineObject& wine);
    // The first region map, in array order, whose name starts with the region (letter case aside); null when
    // none matches or it has no picture.
    const RegionImages* FindRegionImage(const std::string& region) const;
    void OnSimilarCollectionResponse(const std::vector<WinePtr>* results);

    // IWineObjectListener.
    void OnAddedToFavorites() override;
    void OnRemoveFromFavorites() override;

    // While the AR scene is loaded, the sheet over the camera suspends recognition until it goes.
    void OnDisplay(Interface::IScreen& screen) override;
    void OnHide(Interface::IScreen& screen) override;

    void OnCartButtonClick();
    void OnFavoriteButtonClick();
    void OnRatingButtonClick();
    void OnTasteScreenButtonClick();
    void OnHeaderCartButtonClick();
    void OnClickSimilarWine(WinePtr wineObject);
    void OnVideoStartPlaying();
    void OnRatingChanged(int wineId);
    void OnChangeInFavoritesList(const WinePtr& wineObject);
    void OnChangeInCartList(const WinePtr& wineObject);

protected:
    void OnStart() override;
    void OnDestroy() override;

private:
    void Detach();
    void ClearGui();
    void SubscribeToLists();
    Engine::Routine WaitAndForceRefreshLayout();

    WinePtr _wineObject;
    Engine::EventConnection _stockHandler{};
    bool _listsSubscribed = false;
};

} // namespace Gui::Screen::MainScene
