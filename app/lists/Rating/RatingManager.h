#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "app/core/Helpers/Singletons/SceneSingleton.h"
#include "app/lists/Rating/RatingData.h"
#include "engine/core/Event.h"

#include <memory>

namespace Rating {

// The user's own ratings of wines, from 0 to 5 stars in half steps (0 to 10 on the slider's scale), kept on
// the device. Wines read their rating through it.
class RatingManager : public Helpers::Singletons::SceneSingleton<RatingManager> {
public:
    static constexpr const char* RatingScreenKey = "Rating";

    Engine::Event<int> onRatingChanged;

    float GetRate(int wineId) const { return _ratingData.GetRate(wineId); }
    void RateWine(int wineId, float ratingAmount);
    void RemoveRate(int wineId) { _ratingData.RemoveRate(wineId); }
    void DisplayRatingScreen(std::shared_ptr<API::Interfaces::IWineObject> targetWine);
    // Tells this manager's listeners and the screens' hook.
    void OnRatingChanged(int wineId);

protected:
    void OnCreate() override;
    void OnStart() override;
    void OnDestroy() override;

private:
    RatingData _ratingData;
};

} // namespace Rating
