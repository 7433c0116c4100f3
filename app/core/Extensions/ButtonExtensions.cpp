/*
 * Wraps the action in a check, so an empty function can be set and clicks then do nothing.
 */
#include "app/core/Extensions/ButtonExtensions.h"

namespace Extensions::ButtonExtensions {

void SetOnClickListener(Engine::Button& button, std::function<void()> onClickAction) {
    button.OnClick().Set([action = std::move(onClickAction)] {
        if (action) action();
    });
}

} // namespace Extensions::ButtonExtensions
