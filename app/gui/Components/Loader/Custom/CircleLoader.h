#pragma once
#include "app/gui/Components/Loader/Base/Loader.h"

namespace Gui::Components::Loader::Custom {

// A ring that grows and shrinks while it spins clockwise.
class CircleLoader : public Base::Loader {
public:
    void PlayLoaderAnimation() override;
    void PauseLoaderAnimation() override;
    void StopLoaderAnimation() override;

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace Gui::Components::Loader::Custom
