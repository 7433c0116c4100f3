#pragma once
#include "app/driver/DriverStep.h"
#include "engine/core/Vector2.h"

#include <string>
#include <vector>

namespace Engine {
class Runtime;
class SceneObject;
class Text;
} // namespace Engine

namespace Drive {

// Reads the app's screen as a user sees it: the labels drawn (rich-text marks left out, icon glyphs
// skipped), the screens shown, and where a step's target lies. Positions are UI screen pixels (origin at
// the lower-left corner); step points, in window pixels from the top-left corner, are turned over here.
class ScreenReader {
public:
    explicit ScreenReader(Engine::Runtime& runtime) : _runtime(runtime) {}

    struct Label {
        const Engine::Text* text;
        std::string shown;
        bool visible;
    };
    // Every label of the loaded scenes, shown or not, in hierarchy order.
    std::vector<Label> Labels() const;
    std::vector<std::string> VisibleTexts() const;
    bool IsTextVisible(const std::string& text) const;

    // The keys of every screen of the loaded scenes, and of those shown now.
    std::vector<std::string> ScreenKeys() const;
    std::vector<std::string> ShownScreens() const;
    bool IsScreenShown(const std::string& key) const;

    // "screens shown: ...", then the visible texts: what a failing step prints.
    std::string Describe() const;

    // Where a tap on the target lands, or why it cannot: nothing of that text or path, several visible
    // candidates, a hidden or covered target, a point outside the window.
    struct Aim {
        Engine::Vector2 point;
        std::string error;
        const Engine::SceneObject* object = nullptr;
        // The error may pass by itself: the target is covered by another canvas or faded out, as it is
        // while a page opens or closes over it.
        bool passing = false;
    };
    Aim Locate(const StepTarget& target) const;

    Engine::Vector2 ScreenSize() const;
    // A window point (from the top-left corner) in UI screen pixels.
    Engine::Vector2 FromWindow(Engine::Vector2 window) const;
    static std::string PathOf(const Engine::SceneObject& object);

private:
    // Active on a shown canvas (it may still be faded out or covered).
    bool IsOnShownCanvas(const Engine::SceneObject& object) const;
    bool IsOnScreen(const Engine::SceneObject& object, Engine::Vector2 point) const;
    // What of another canvas is in front of the object at that point, if anything.
    const Engine::SceneObject* CoveredBy(const Engine::SceneObject& object, Engine::Vector2 point) const;
    Aim AimAt(const Engine::SceneObject& object) const;
    Aim LocateText(const std::string& text) const;

    Engine::Runtime& _runtime;
};

} // namespace Drive
