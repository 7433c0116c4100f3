/*
 * Reads the UI of the loaded scenes as a user would see it: which texts and screens show, and
 * where a pointer must go to reach a target. Locate turns a StepTarget into an Aim, whose error is
 * empty when the point can be used and whose passing flag marks an obstacle that may clear by
 * itself. AimAt makes the judgement for objects, and Labels relies on it too, so a text counts as
 * visible by the same rules that let it be tapped. Each query walks the scenes afresh, so answers
 * follow the current state of the UI.
 */
#include "app/driver/ScreenReader.h"

#include "app/gui/Screen/Interface/IScreen.h"
#include "app/scenes/Theme.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scenes.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickHandler.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerRouter.h"
#include "engine/ui/PressHandler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <fmt/format.h>

#include <algorithm>

namespace Drive {

namespace {

using Engine::SceneObject;
using Gui::Screen::Interface::IScreen;

// Gathers components in the order of the loaded scenes and their roots. It does not filter by what
// is shown, so callers do that themselves. The pointers are borrowed from the scene objects and
// should not be kept.
template <class T> std::vector<T*> AllOf(Engine::Runtime& runtime) {
    std::vector<T*> found;
    for (Engine::Scene* scene : runtime.GetScenes().Loaded())
        for (std::size_t i = 0; i < scene->GetRootCount(); ++i)
            for (T* t : scene->GetRoot(i).GetComponentsInChildren<T>(true)) found.push_back(t);
    return found;
}

// An object without a RectTransform has no area, so it gets the default point.
Engine::Vector2 CenterOf(const SceneObject& object) {
    const auto* rect = Engine::RectTransform::Of(object);
    return rect ? rect->GetWorldRect().Center() : Engine::Vector2{};
}

// Whether a pointer pressed there reaches something that answers it.
bool TakesTaps(const SceneObject* hit) {
    // Climbs the parents because the graphic hit is often not the one that answers: a label inside
    // a button is hit, and the button above it holds the handler. A null hit gives false.
    for (; hit; hit = hit->GetParent())
        for (const auto& component : hit->Components())
            if (dynamic_cast<const Engine::ClickHandler*>(component.get()) ||
                dynamic_cast<const Engine::PressHandler*>(component.get()))
                return true;
    return false;
}

// Two items A and B give "A", "B"; the separator is left out while out is still empty. An empty
// list reads none, so that a message never ends in a blank.
std::string Quoted(const std::vector<std::string>& items) {
    std::string out;
    for (const std::string& item : items) out += (out.empty() ? "\"" : ", \"") + item + "\"";
    return out.empty() ? "none" : out;
}

} // namespace

// Builds the path from the leaf up, putting each parent in front, as in "root/child/leaf". It is
// made of names alone, so siblings of the same name share one path.
std::string ScreenReader::PathOf(const SceneObject& object) {
    std::string path = object.GetName();
    for (const SceneObject* o = object.GetParent(); o; o = o->GetParent()) path = o->GetName() + "/" + path;
    return path;
}

Engine::Vector2 ScreenReader::ScreenSize() const {
    return _runtime.Service<Engine::UiSystem>().GetScreenSize();
}

// Window points count y downwards from the top, UI points upwards from the bottom. In a window 800
// high, y 100 becomes 700.
Engine::Vector2 ScreenReader::FromWindow(Engine::Vector2 window) const {
    return {window.x, ScreenSize().y - window.y};
}

// An object that belongs to no canvas counts as not shown, even when it is active.
bool ScreenReader::IsOnShownCanvas(const SceneObject& object) const {
    if (!object.IsActiveInHierarchy()) return false;
    const Engine::Canvas* canvas = Engine::Canvas::Of(object);
    return canvas && canvas->IsVisible();
}

const SceneObject* ScreenReader::CoveredBy(const SceneObject& object, Engine::Vector2 point) const {
    // Something of another canvas in front (a page, a popup, a sheet) hides it and takes the tap instead.
    const Engine::Graphic* top = Engine::PointerRouter::Current().Raycast(point);
    // With no graphic hit at the point, nothing can be in the way.
    if (!top) return nullptr;
    const SceneObject& hit = top->GetSceneObject();
    // A hit on the object itself, on a part of it or on something that contains it is no cover.
    // Nor is a hit within the same canvas: only another canvas can hide the object here.
    const bool related = &hit == &object || hit.IsChildOf(object) || object.IsChildOf(hit);
    if (related || Engine::Canvas::Of(hit) == Engine::Canvas::Of(object)) return nullptr;
    // A touchable thing of a canvas drawn beneath (an overlay's text over the camera view) hides nothing.
    const Engine::Canvas* hitCanvas = Engine::Canvas::Of(hit);
    // The hit is ignored only when its order is strictly lower: order 1 does not cover order 5,
    // but equal orders do count as a cover. If one of the two has no canvas, there is no order to
    // compare and the hit counts too.
    const Engine::Canvas* ownCanvas = Engine::Canvas::Of(object);
    if (hitCanvas && ownCanvas &&
        hitCanvas->GetEffectiveSortingOrder() < ownCanvas->GetEffectiveSortingOrder())
        return nullptr;
    return &hit;
}

bool ScreenReader::IsOnScreen(const SceneObject& object, Engine::Vector2 point) const {
    // The point must also pass the masks, so a row scrolled out of its list is off screen although
    // it lies within the window.
    const Engine::Vector2 size = ScreenSize();
    return Engine::Rect{0, 0, size.x, size.y}.Contains(point) && Engine::Mask::AllowsAt(object, point);
}

std::vector<ScreenReader::Label> ScreenReader::Labels() const {
    std::vector<Label> labels;
    for (const Engine::Text* text : AllOf<Engine::Text>(_runtime)) {
        if (text->GetFont() == AppScenes::Theme::IconFamily) continue; // a pictogram, not words
        // Markup is stripped so that scripts can name the plain words a user reads.
        std::string shown = Engine::RichText::Strip(text->GetText());
        // Must be worked out before shown is moved into the label below, which leaves it
        // unspecified. Labels that are not drawn stay in the list marked not visible, so that
        // LocateText can tell a hidden text from an absent one. AimAt, the costlier check, runs
        // only for drawn ones, and it judges the centre: a label whose centre is covered is not
        // visible.
        const bool drawn = !shown.empty() && text->IsEnabled() && text->GetColor().a > 0;
        labels.push_back({text, std::move(shown), drawn && AimAt(text->GetSceneObject()).error.empty()});
    }
    return labels;
}

std::vector<std::string> ScreenReader::VisibleTexts() const {
    std::vector<std::string> texts;
    for (const Label& label : Labels())
        if (label.visible) texts.push_back(label.shown);
    return texts;
}

// Compares whole texts, case included: "Save" does not match "Save all".
bool ScreenReader::IsTextVisible(const std::string& text) const {
    const std::vector<std::string> texts = VisibleTexts();
    return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// Lists screens whether or not they are displayed, so a key can be checked before its screen
// opens. ShownScreens is the filtered counterpart.
std::vector<std::string> ScreenReader::ScreenKeys() const {
    std::vector<std::string> keys;
    for (const IScreen* screen : AllOf<IScreen>(_runtime)) keys.push_back(screen->GetKey());
    return keys;
}

std::vector<std::string> ScreenReader::ShownScreens() const {
    std::vector<std::string> keys;
    // Both tests are needed: a screen may be set to display while a parent object is inactive.
    for (const IScreen* screen : AllOf<IScreen>(_runtime))
        if (screen->IsDisplay() && screen->GetSceneObject().IsActiveInHierarchy())
            keys.push_back(screen->GetKey());
    return keys;
}

bool ScreenReader::IsScreenShown(const std::string& key) const {
    const std::vector<std::string> keys = ShownScreens();
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string ScreenReader::Describe() const {
    return "  screens shown: " + Quoted(ShownScreens()) + "\n  texts shown: " + Quoted(VisibleTexts());
}

// The first obstacle found gives the error, and the order matters. Passing is set only for an
// object that is already on a shown canvas and inside the window but faded out or covered, as
// during a transition. A hidden or outside object is never marked passing. The point is filled in
// even when there is an error.
ScreenReader::Aim ScreenReader::AimAt(const SceneObject& object) const {
    Aim aim{CenterOf(object), {}, &object};
    if (!IsOnShownCanvas(object)) {
        aim.error = "\"" + PathOf(object) + "\" is hidden";
    } else if (!IsOnScreen(object, aim.point)) {
        aim.error = "\"" + PathOf(object) + "\" is outside the window";
    } else if (Engine::CanvasGroup::AlphaAt(object) <= 0) {
        aim.error = "\"" + PathOf(object) + "\" is faded out";
        aim.passing = true;
    } else if (const SceneObject* cover = CoveredBy(object, aim.point)) {
        aim.error = "\"" + PathOf(object) + "\" is covered by \"" + PathOf(*cover) + "\"";
        aim.passing = true;
    }
    return aim;
}

ScreenReader::Aim ScreenReader::LocateText(const std::string& text) const {
    std::vector<const Label*> visible;
    std::vector<std::string> hidden;
    // Kept in a named variable because visible holds pointers into it; it must not change or go
    // away before the end of the method.
    const std::vector<Label> labels = Labels();
    for (const Label& label : labels) {
        if (label.shown != text) continue;
        if (label.visible)
            visible.push_back(&label);
        else
            hidden.push_back(PathOf(label.text->GetSceneObject()));
    }
    // With no visible match, a passing one is returned with its error, so the caller can tell a
    // delay from a lasting failure. Otherwise the message says whether the text is absent or where
    // its hidden copies are.
    if (visible.empty()) {
        // One on its way in, or behind a page on its way out, is worth waiting for.
        for (const Label& label : labels)
            if (label.shown == text)
                if (Aim aim = AimAt(label.text->GetSceneObject()); aim.passing) return aim;
        Aim aim;
        aim.error = hidden.empty() ? fmt::format("no visible text \"{}\"", text)
                                   : fmt::format("\"{}\" is not visible (hidden: {})", text, Quoted(hidden));
        return aim;
    }
    // A single visible match is taken even if nothing there answers a tap.
    if (visible.size() == 1) return AimAt(visible.front()->text->GetSceneObject());
    // Among several, the one a tap would act on: a title over a button of the same name is not a target.
    std::vector<Aim> tappable;
    std::vector<std::string> paths;
    for (const Label* label : visible) {
        paths.push_back(PathOf(label->text->GetSceneObject()));
        Aim aim = AimAt(label->text->GetSceneObject());
        // Tests what a pointer would really hit at the label's centre. With a title and a button
        // both reading "Login", only the button's label leads to a handler, so it alone becomes
        // tappable.
        const Engine::Graphic* top = Engine::PointerRouter::Current().Raycast(aim.point);
        if (aim.error.empty() && top && TakesTaps(&top->GetSceneObject())) tappable.push_back(aim);
    }
    // Two buttons of the same name, or several labels with no handler, stay ambiguous. The message
    // lists the paths, one of which can be used as the target instead.
    if (tappable.size() == 1) return tappable.front();
    Aim aim;
    aim.error = fmt::format("\"{}\" is ambiguous: {}", text, Quoted(paths));
    return aim;
}

ScreenReader::Aim ScreenReader::Locate(const StepTarget& target) const {
    switch (target.kind) {
    case StepTarget::Kind::Point: {
        // A point has no object and gets no check for covers: whatever lies there receives the
        // tap.
        Aim aim{FromWindow(target.point), {}, nullptr};
        // Window pixels run from 0 to one short of the width and the height.
        const Engine::Vector2 size = ScreenSize(), p = target.point;
        // Tested in window pixels, before the flip: in a window 400 wide, x 399 is accepted and
        // 400 is refused.
        if (p.x < 0 || p.y < 0 || p.x >= size.x || p.y >= size.y)
            aim.error = fmt::format("{} {} is outside the window ({} x {})", target.point.x, target.point.y,
                                    size.x, size.y);
        return aim;
    }
    // The first loaded scene that has the path decides, even if its object is hidden; later scenes
    // are then not searched.
    case StepTarget::Kind::Path:
        for (Engine::Scene* scene : _runtime.GetScenes().Loaded())
            if (const SceneObject* object = scene->Find(target.name)) return AimAt(*object);
        {
            // A label may hold a slash; a path that names no object is read as one.
            Aim aim = LocateText(target.name);
            // Both failed readings are reported, since the name may have been meant as a path or
            // as a text. The passing flag is kept.
            if (!aim.error.empty())
                aim.error = fmt::format("no object at \"{}\", and {}", target.name, aim.error);
            return aim;
        }
    case StepTarget::Kind::Text:
        return LocateText(target.name);
    case StepTarget::Kind::None:
        break;
    }
    // Reached when the step was given no target, so the caller gets an error rather than a default
    // point that looks usable.
    Aim aim;
    aim.error = "no target";
    return aim;
}

} // namespace Drive
