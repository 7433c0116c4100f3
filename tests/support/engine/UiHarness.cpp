/*
 * Finds scene objects and feeds them pointer, text and key input, running a harness step after
 * each event so that the engine handles it before the next one. Targets are turned into the centre
 * of their rectangle, and the router then decides which graphic is hit. A click therefore takes
 * two steps, and typing takes three because it clicks the field first.
 */
#include "tests/support/engine/UiHarness.h"

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Key.h"
#include "engine/ui/KeyboardFocus.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Testing {

using Engine::SceneObject;
using Engine::Vector2;

SceneObject* UiHarness::Find(std::string_view path) const {
    // Scenes are searched in loaded order, so the first match wins when two scenes hold the same
    // path.
    for (Engine::Scene* scene : _harness.GetRuntime().GetScenes().Loaded())
        if (SceneObject* found = scene->Find(path)) return found;
    ADD_FAILURE() << "no object at \"" << path << "\"";
    return nullptr;
}

SceneObject* UiHarness::FindScreen(const std::string& key) const {
    // A finder replaces the path search entirely, so its null comes back without the failure that
    // Find reports.
    if (_screenFinder) return _screenFinder(key);
    return Find(key);
}

Vector2 UiHarness::CenterOf(const SceneObject& object) const {
    const Engine::RectTransform* rect = Engine::RectTransform::Of(object);
    // An object without a rectangle gives (0, 0), and a click on it lands there.
    return rect ? rect->GetWorldRect().Center() : Vector2{};
}

bool UiHarness::IsOnTop(const SceneObject& object) const {
    const Engine::Graphic* top = Engine::PointerRouter::Current().Raycast(CenterOf(object));
    if (!top) return false;
    const SceneObject& hit = top->GetSceneObject();
    // A hit on a descendant counts too, such as a label inside a button.
    return &hit == &object || hit.IsChildOf(object);
}

bool UiHarness::Click(const SceneObject& object) {
    // Tested before the click, since a handler may move, hide or destroy the object. The click is
    // sent even when the answer is false.
    const bool onTop = IsOnTop(object);
    ClickAt(CenterOf(object));
    return onTop;
}

bool UiHarness::Click(std::string_view path) {
    const SceneObject* object = Find(path);
    return object && Click(*object);
}

void UiHarness::ClickAt(Vector2 screen) {
    auto& router = Engine::PointerRouter::Current();
    router.PointerDown(0, screen);
    _harness.Step();
    router.PointerUp(0, screen);
    _harness.Step();
}

void UiHarness::Drag(const SceneObject& object, Vector2 delta, int frames) {
    auto& router = Engine::PointerRouter::Current();
    // Taken once before the press, as the object may follow the pointer.
    const Vector2 start = CenterOf(object);
    router.PointerDown(0, start);
    _harness.Step();
    // Zero or negative counts become one move, which also avoids dividing by zero.
    frames = std::max(1, frames);
    for (int i = 1; i <= frames; ++i) {
        // Each position is measured from the start, so rounding does not build up: a delta of 60
        // over 6 frames gives offsets 10, 20 and so on up to 60.
        router.PointerMove(0, start + delta * (float(i) / float(frames)));
        _harness.Step();
    }
    router.PointerUp(0, start + delta);
    _harness.Step();
}

void UiHarness::Type(const SceneObject& field, std::string_view text) {
    Click(field);
    _harness.GetRuntime().Service<Engine::KeyboardFocus>().FeedText(text);
    _harness.Step();
}

void UiHarness::PressEnter() {
    _harness.GetRuntime().Service<Engine::KeyboardFocus>().FeedKey(Engine::Key::Enter);
    _harness.Step();
}

std::string UiHarness::ReadText(const SceneObject& object) const {
    if (const auto* field = object.GetComponent<Engine::InputField>()) return field->GetText();
    if (const auto* text = object.GetComponentInChildren<Engine::Text>(true)) return text->GetText();
    ADD_FAILURE() << "no text at or under \"" << object.GetName() << "\"";
    return {};
}

std::string UiHarness::ReadText(std::string_view path) const {
    const SceneObject* object = Find(path);
    return object ? ReadText(*object) : std::string{};
}

bool UiHarness::IsVisible(const SceneObject& object) const {
    if (!object.IsActiveInHierarchy()) return false;
    const Engine::Canvas* canvas = Engine::Canvas::Of(object);
    // An object under no canvas counts as hidden.
    return canvas && canvas->IsVisible() && Engine::CanvasGroup::AlphaAt(object) > 0;
}

} // namespace Testing
