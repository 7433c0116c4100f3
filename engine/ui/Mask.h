#pragma once
#include "engine/core/Component.h"
#include "engine/core/Vector2.h"

namespace Engine {

class SceneObject;

// Clips what is drawn under its object to the object's rectangle, and the pointer with it.
class Mask : public Component {
public:
    bool GetShowMaskGraphic() const { return _showMaskGraphic; }
    void SetShowMaskGraphic(bool value) { _showMaskGraphic = value; }

    // False when an enabled mask above `object` (not on it) leaves `screen` outside its rectangle.
    static bool AllowsAt(const SceneObject& object, Vector2 screen);

private:
    bool _showMaskGraphic = true;
};

} // namespace Engine
