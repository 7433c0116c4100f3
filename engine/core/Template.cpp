#include "engine/core/Template.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"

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
        objectTemplate.GetBuilder()(root);
    } catch (const std::exception& e) {
        Log::Error("Template \"" + objectTemplate.GetName() + "\" failed to build: " + e.what());
        return nullptr;
    } catch (...) {
        Log::Error("Template \"" + objectTemplate.GetName() + "\" failed to build");
        return nullptr;
    }
    if (parent)
        root.GetTransform().SetParent(&parent->GetTransform(), false);
    else
        scene.Adopt(root);
    if (scene.IsLive()) root.BringToLife();
    return &root;
}
} // namespace

SceneObject* Instantiate(const Template& objectTemplate, SceneObject* parent) {
    if (parent) return Build(objectTemplate, parent->GetScene(), parent);
    Scenes& scenes = Scenes::Get();
    Scene* scene = scenes.GetActive();
    if (!scene) scene = &scenes.CreateScene("Untitled");
    return Build(objectTemplate, *scene, nullptr);
}

SceneObject* Instantiate(const Template& objectTemplate, Scene& scene) { return Build(objectTemplate, scene, nullptr); }

} // namespace Engine
