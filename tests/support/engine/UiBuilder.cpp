/*
 * Builds canvases and boxes for UI tests from plain rectangles.
 */
#include "tests/support/engine/UiBuilder.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Testing {

using Engine::RectTransform;
using Engine::SceneObject;

SceneObject& MakeCanvas(Engine::Scene& scene, std::string name, int sortingOrder) {
    SceneObject& object = scene.CreateObject(std::move(name), std::make_unique<RectTransform>());
    object.AddComponent<Engine::Canvas>().SetSortingOrder(sortingOrder);
    return object;
}

SceneObject& MakeBox(SceneObject& parent, std::string name, Engine::Rect area) {
    SceneObject& object = RectTransform::CreateObject(std::move(name), &parent);
    RectTransform& rect = *RectTransform::Of(object);
    // With anchors and pivot all at zero, the size delta is the whole size and the anchored
    // position is the lower-left corner: an area at (10, 20) of 100 by 50 spans (10, 20) to (110,
    // 70) in the parent.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(area.Size());
    rect.SetAnchoredPosition(area.Min());
    return object;
}

SceneObject& MakeImageBox(SceneObject& parent, std::string name, Engine::Rect area) {
    SceneObject& object = MakeBox(parent, std::move(name), area);
    object.AddComponent<Engine::Image>();
    return object;
}

} // namespace Testing
