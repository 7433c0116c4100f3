/*
 * Lets callers start, pause and stop a waiting animation without knowing how it is drawn.
 */
#pragma once

namespace Gui::Components::Loader::Interfaces {

// A waiting animation.
class ILoader {
public:
    virtual ~ILoader() = default;
    virtual void PlayLoaderAnimation() = 0;
    virtual void PauseLoaderAnimation() = 0;
    virtual void StopLoaderAnimation() = 0;
};

} // namespace Gui::Components::Loader::Interfaces
