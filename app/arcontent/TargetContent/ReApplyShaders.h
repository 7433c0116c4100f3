#pragma once
#include "engine/core/Component.h"

#include <memory>
#include <string>
#include <vector>

namespace Engine {
class Material;
class MeshRenderer;
} // namespace Engine

namespace ArContent {

// Binds the materials of content made elsewhere (a content bundle) to the app's own shaders of the same
// names, so that content drawn by other builds of the shaders draws with these.
class ReApplyShaders : public Engine::Component {
public:
    std::vector<Engine::MeshRenderer*> renderers;
    std::vector<std::shared_ptr<Engine::Material>> materials;
    std::vector<std::string> shaders;

    // Every renderer under `object`: its material takes the app's shader of its shader's name.
    static void Rebind(const Engine::SceneObject& object);

protected:
    void OnCreate() override;
    void OnStart() override;
};

} // namespace ArContent
