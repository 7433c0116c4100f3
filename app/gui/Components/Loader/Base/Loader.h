#pragma once
#include "app/gui/Components/Loader/Interfaces/ILoader.h"
#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Color.h"

#include <vector>

namespace Engine {
class Image;
}

namespace Gui::Components::Loader::Base {

// A loader drawn by the image of its object, tinted with its colour. Derived loaders make the tweens.
class Loader : public Engine::Component, public Interfaces::ILoader {
public:
    bool playOnCreation = false;
    Engine::Color loaderColor{0, 0, 1, 1};
    Engine::Image* ImageRef = nullptr;
    std::vector<Engine::TweenHandle> TweenAnimations;

    void PlayLoaderAnimation() override {}
    void PauseLoaderAnimation() override {}
    void StopLoaderAnimation() override {}

protected:
    void OnCreate() override;
};

} // namespace Gui::Components::Loader::Base
