/*
 * Replaces the shader of materials with the one FindShader returns for the same name, and leaves a
 * material as it is when none is found. Rebind does this at once for a whole subtree, whereas the
 * component gathers its renderers on creation and rebinds their materials on start.
 */
#include "app/arcontent/TargetContent/ReApplyShaders.h"

#include "engine/core/SceneObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace ArContent {

void ReApplyShaders::Rebind(const Engine::SceneObject& object) {
    for (auto* renderer : object.GetComponentsInChildren<Engine::MeshRenderer>(true))
        if (const auto& material = renderer->GetMaterial())
            if (auto shader =
                    Engine::Material::FindShader(Engine::Material::ShaderName(material->GetShader())))
                material->SetShader(*shader);
}

void ReApplyShaders::OnCreate() {
    renderers = GetSceneObject().GetComponentsInChildren<Engine::MeshRenderer>(true);
}

void ReApplyShaders::OnStart() {
    materials.clear();
    shaders.clear();
    for (auto* renderer : renderers) {
        if (!renderer->GetMaterial()) continue;
        // Both lists grow together, so index i means the same material in each. A renderer without
        // a material adds to neither.
        materials.push_back(renderer->GetMaterial());
        shaders.emplace_back(Engine::Material::ShaderName(renderer->GetMaterial()->GetShader()));
    }
    for (std::size_t i = 0; i < materials.size(); ++i)
        if (auto shader = Engine::Material::FindShader(shaders[i])) materials[i]->SetShader(*shader);
}

} // namespace ArContent
