#pragma once

namespace Engine {
class SceneObject;
}

namespace AppScenes {

// The circle loader in the app's look: a gold ring that grows, shrinks and spins, centred in `parent`,
// `top` reference pixels below its top edge.
class LoaderView {
public:
    static void Build(Engine::SceneObject& parent, float top);
};

} // namespace AppScenes
