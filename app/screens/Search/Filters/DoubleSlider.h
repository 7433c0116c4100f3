#pragma once
#include "engine/core/Component.h"

namespace Engine {
class Slider;
class Text;
} // namespace Engine

namespace Gui::Components::Search {

// A price range made of two sliders over the same bounds: the minimum never goes above the maximum, nor
// the maximum below the minimum; each label shows its slider's value.
class DoubleSlider : public Engine::Component {
public:
    Engine::WeakRef<Engine::Slider> minSlider;
    Engine::WeakRef<Engine::Slider> maxSlider;
    Engine::WeakRef<Engine::Text> minLabel;
    Engine::WeakRef<Engine::Text> maxLabel;
    // The whole parts of the sliders' values.
    int minValue = 0;
    int maxValue = 0;

    void OnMinValueChanged();
    void OnMaxValueChanged();
    // Maximum to its upper bound, then minimum to its lower bound.
    void Reset();
    // Either slider is off its bound.
    bool IsSet() const;

protected:
    void OnCreate() override;

private:
    void Show();
};

} // namespace Gui::Components::Search
