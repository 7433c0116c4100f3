#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"

#include <fmt/format.h>

namespace Engine {

namespace {
SceneObject* Build(const Template& objectTemplate, Scene& scene, SceneObject* parent) {
    if (!objectTemplate.IsSet()) {
        Log::Error("Cannot instantiate an empty template");
        return nullptr;
    }
    // Built in a detached holder scene so nothing comes to life before the builder has finished.
    Scene holder("template:" + objectTemplate.GetName());
    SceneObject& root = holder.CreateObject(objectTemplate.GetName(), objectTemplate.MakeRootTransform());
    try {
        // Objects the builder makes without a parent belong to the template too.
        Scenes::BuildTarget target(Scenes::Get(), holder);
        objectTemplate.GetBuilder()(root);
    } catch (const std::exception& e) {
        Log::Error(fmt::format("Template \"{}\" failed to build: {}", objectTemplate.GetName(), e.what()));
        return nullptr;
    } catch (...) {
        Log::Error(fmt::format("Template \"{}\" failed to build", objectTemplate.GetName()));
        return nullptr;
    }
    // Every root the builder made goes with the template's root, in the order made.
    std::vector<SceneObject*> roots;
    for (std::size_t i = 0; i < holder.GetRootCount(); ++i) roots.push_back(&holder.GetRoot(i));
    for (SceneObject* made : roots)
        if (parent)
            made->GetTransform().SetParent(&parent->GetTransform(), false);
        else
            scene.Adopt(*made);
    if (scene.IsLive()) SceneObject::BringToLife(roots);
    return &root;
}
} // namespace

SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent) {
    if (parent) return Build(objectTemplate, parent->GetScene(), parent);
    return Build(objectTemplate, Scenes::Get().GetTarget(), nullptr);
}

SceneObject* Instantiate(const Template& objectTemplate, Scene& scene) {
    return Build(objectTemplate, scene, nullptr);
}

} // namespace Engine
