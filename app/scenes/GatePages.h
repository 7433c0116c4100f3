#pragma once
#include <string>

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The controls of the entry gates (terms, age, onboarding) and their screens.
class GatePages {
public:
    // Adds the gate's controls to `container` and its screen to `root`; false for keys that are no gate.
    static bool Fill(const std::string& key, Engine::SceneObject& root, Engine::SceneObject& container);
};

} // namespace AppScenes
