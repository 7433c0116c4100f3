#pragma once
#include "engine/core/Component.h"

namespace Engine {
class RectTransform;
}

namespace Gui::Components {

// Keeps one rectangle the size of another, checked once every frame has done its work.
class CopySize : public Engine::Component {
public:
    Engine::RectTransform* original = nullptr;
    Engine::RectTransform* other = nullptr;

protected:
    void OnEnable() override { StartRoutine(CopyAtEndOfFrames()); }

private:
    Engine::Routine CopyAtEndOfFrames();
};

} // namespace Gui::Components
