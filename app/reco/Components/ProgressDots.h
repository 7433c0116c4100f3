#pragma once
#include "engine/core/Component.h"
#include "engine/ui/Color.h"

#include <vector>

namespace Engine {
class Image;
class Slider;
} // namespace Engine

namespace Gui::Components::Orvelle {

// Draws a slider's value as a row of dots: those up to the value in one colour, the rest in another.
class ProgressDots : public Engine::Component {
public:
    Engine::Slider* slider = nullptr;
    std::vector<Engine::Image*> dots;
    Engine::Color reachedColor;
    Engine::Color aheadColor;

    // The dots reached at this value (0 to 1).
    int ReachedCount(float value) const;

protected:
    void OnCreate() override;

private:
    void Paint(float value);
};

} // namespace Gui::Components::Orvelle
