#pragma once
#include "engine/core/Component.h"
#include "engine/core/Template.h"

#include <vector>

namespace Helpers {
class SimpleObjectPool;
}

namespace Gui::Components {
class RateStar;
}

namespace Rating {

// A row of stars showing any amount out of a maximum, the last star partly filled: 7 of 10 on five stars
// is three and a half.
class RateStarsContainer : public Engine::Component {
public:
    Engine::Template starTemplate;
    int starCount = 5;

    void SetAmount(float amount, float maxAmount, bool animate);
    const std::vector<Engine::WeakRef<Gui::Components::RateStar>>& Stars() const { return _rateStars; }

protected:
    void OnCreate() override;

private:
    Helpers::SimpleObjectPool* _objectPool = nullptr;
    std::vector<Engine::WeakRef<Gui::Components::RateStar>> _rateStars;
};

} // namespace Rating
