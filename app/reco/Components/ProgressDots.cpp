#include "app/reco/Components/ProgressDots.h"

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

namespace Gui::Components::Orvelle {

void ProgressDots::OnCreate() {
    if (!slider) return;
    slider->OnValueChanged().Add(*this, [this](float value) { Paint(value); });
    Paint(slider->GetNormalizedValue());
}

int ProgressDots::ReachedCount(float value) const {
    if (dots.empty()) return 0;
    // A dot counts once the value is within a hair of it, so the tween's last step lights the last dot.
    const float steps = static_cast<float>(dots.size() - 1);
    return std::min(static_cast<int>(dots.size()), 1 + static_cast<int>(std::floor(value * steps + 1e-3f)));
}

void ProgressDots::Paint(float value) {
    const int reached = ReachedCount(value);
    for (std::size_t i = 0; i < dots.size(); ++i)
        if (dots[i]) dots[i]->SetColor(static_cast<int>(i) < reached ? reachedColor : aheadColor);
}

} // namespace Gui::Components::Orvelle
