#pragma once
#include "app/api/Interfaces/IWineObject.h"
#include "engine/core/Event.h"

#include <functional>
#include <memory>

namespace Rating {

// What the screens ask of the rating manager. The manager fills in the action when it is created, clears it
// when it goes, and raises the event (its onRatingChanged) with the wine's id after each rating change; an
// empty action does nothing.
struct RatingActions {
    using WinePtr = std::shared_ptr<API::Interfaces::IWineObject>;

    std::function<void(const WinePtr&)> displayRatingScreen;
    Engine::Event<int> onRatingChanged;

    void DisplayRatingScreen(const WinePtr& wine) const {
        if (displayRatingScreen) displayRatingScreen(wine);
    }

    static RatingActions& Current();
};

} // namespace Rating
