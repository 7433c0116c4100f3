#pragma once
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"

#include <string>

namespace Testing {

// A UI object at the root of `scene` with a canvas, a scaler and a screen component of type T keyed `key`.
template <class T> T& MakeScreen(Engine::Scene& scene, const std::string& key) {
    Engine::SceneObject& object = scene.CreateObject(key, std::make_unique<Engine::RectTransform>());
    object.AddComponent<Engine::Canvas>();
    object.AddComponent<Engine::CanvasScaler>();
    T& screen = object.AddComponent<T>();
    screen.key = key;
    return screen;
}

} // namespace Testing
