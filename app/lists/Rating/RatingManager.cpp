/*
 * Connects the stored ratings to the rest of the app. On creation it installs two hooks, one
 * through which wines read their rating and one that opens the rating screen; on start it loads
 * the ratings. A new rating goes into RatingData, which calls back into OnRatingChanged, and that
 * raises this manager's event and then the shared one, before RateWine saves.
 */
#include "app/lists/Rating/RatingManager.h"

#include "app/api/Models/WineServices.h"
#include "app/gui/Builders/Interfaces/IBuilder.h"
#include "app/gui/Managers/GuiManager.h"
#include "app/gui/Screen/Interface/IScreen.h"
#include "app/gui/ToastSystem/Models/Toast.h"
#include "app/lists/Rating/RatingActions.h"
#include "engine/core/SceneObject.h"

namespace Rating {

void RatingManager::OnCreate() {
    // Both hooks capture this, so OnDestroy must empty them.
    API::Models::WineServices::Current().rating = [this](int id) { return GetRate(id); };
    RatingActions::Current().displayRatingScreen = [this](const RatingActions::WinePtr& wine) {
        DisplayRatingScreen(wine);
    };
}

void RatingManager::OnDestroy() {
    API::Models::WineServices::Current().rating = nullptr;
    RatingActions::Current().displayRatingScreen = nullptr;
}

void RatingManager::OnRatingChanged(int wineId) {
    onRatingChanged.Invoke(wineId);
    RatingActions::Current().onRatingChanged.Invoke(wineId);
}

void RatingManager::OnStart() {
    // Set before loading, so that each stored rating is announced to the listeners as it comes in.
    _ratingData.onRatingChanged = [this](int wineId) { OnRatingChanged(wineId); };
    _ratingData.LoadData();
}

void RatingManager::RateWine(int wineId, float ratingAmount) {
    _ratingData.AddRate(wineId, ratingAmount);
    ToastSystem::Models::Toast::Create("Vous avez noté ce vin", 3, ToastSystem::Models::ToastType::Success);
    _ratingData.SaveData();
}

void RatingManager::DisplayRatingScreen(std::shared_ptr<API::Interfaces::IWineObject> targetWine) {
    auto* gui = Managers::GuiManager::Instance();
    auto* screen = gui ? gui->GetScreen(RatingScreenKey) : nullptr;
    if (!screen) return;
    using Builder = Gui::Builders::Interfaces::IBuilder<std::shared_ptr<API::Interfaces::IWineObject>>;
    // The screen is given its wine before it is shown, so it does not appear with the previous
    // one; a screen without such a builder is shown as it is.
    if (auto* builder = screen->GetSceneObject().GetComponent<Builder>())
        builder->Setup(std::move(targetWine));
    screen->Display(true);
}

} // namespace Rating
