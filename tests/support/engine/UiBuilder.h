#pragma once
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Rect.h"

#include <string>

namespace Testing {

// A root canvas covering the runtime's screen (1080 x 1920 unless the test sets another size).
Engine::SceneObject& MakeCanvas(Engine::Scene& scene, std::string name, int sortingOrder = 0);
// A UI object placed by its lower-left corner and size in its parent's lower-left corner space.
Engine::SceneObject& MakeBox(Engine::SceneObject& parent, std::string name, Engine::Rect area);
// The same with an image that takes the pointer.
Engine::SceneObject& MakeImageBox(Engine::SceneObject& parent, std::string name, Engine::Rect area);

} // namespace Testing
