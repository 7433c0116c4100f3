#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Image;
}

namespace Gui::Components {

// One star of a row: a picture filled from the left by a share from 0 to 1.
class RateStar : public Engine::Component {
public:
    Engine::WeakRef<Engine::Image> imageToFill;

    void Fill(float fillAmount);
};

} // namespace Gui::Components
