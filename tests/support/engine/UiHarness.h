#pragma once
#include "engine/core/SceneObject.h"
#include "engine/core/Vector2.h"
#include "tests/support/engine/Harness.h"

#include <functional>
#include <string>
#include <string_view>

namespace Testing {

// Drives the UI of a test the way a user would: every press, drag and click goes through the runtime's
// pointer router and takes frames, so sorting, blocking groups and handlers all apply.
class UiHarness {
public:
    using ScreenFinder = std::function<Engine::SceneObject*(const std::string& key)>;

    explicit UiHarness(Harness& harness) : _harness(harness) {}

    // An object by "root/child/..." path, searched in every loaded scene; null (and a test failure)
    // when there is none.
    Engine::SceneObject* Find(std::string_view path) const;
    // Without a finder set, a screen is the root object named after its key.
    void SetScreenFinder(ScreenFinder finder) { _screenFinder = std::move(finder); }
    Engine::SceneObject* FindScreen(const std::string& key) const;

    // Centre of the object's rectangle, in screen pixels.
    Engine::Vector2 CenterOf(const Engine::SceneObject& object) const;
    // Presses and releases at the object's centre (a frame each); false when something else is on top.
    bool Click(const Engine::SceneObject& object);
    bool Click(std::string_view path);
    void ClickAt(Engine::Vector2 screen);
    // Presses on the object, moves by `delta` over `frames` frames and releases.
    void Drag(const Engine::SceneObject& object, Engine::Vector2 delta, int frames = 6);
    // Clicks the field to focus it, then types `text` (one frame).
    void Type(const Engine::SceneObject& field, std::string_view text);
    void PressEnter();

    // The text shown by the object: an input field's text, else the first text at or under it.
    std::string ReadText(const Engine::SceneObject& object) const;
    std::string ReadText(std::string_view path) const;
    // Active, on a shown canvas, and not fully faded out.
    bool IsVisible(const Engine::SceneObject& object) const;
    // Whether the topmost graphic at the object's centre is the object or inside it.
    bool IsOnTop(const Engine::SceneObject& object) const;

private:
    Harness& _harness;
    ScreenFinder _screenFinder;
};

} // namespace Testing
