/*
 * Runs the layout phase of each frame for the runtime's UI. Canvases and layout roots register
 * here as weak references, so one that dies simply drops out. A pass first fits the root canvases
 * to the screen and then rebuilds the marked roots, since layouts depend on the canvas size.
 */
#include "engine/ui/UiSystem.h"

#include "engine/core/Runtime.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace Engine {

// The handler captures this, so the destructor has to remove it. _runtime is declared before
// _phaseHandler because the latter is initialised through it.
UiSystem::UiSystem()
    : _runtime(Runtime::Current()),
      _phaseHandler(_runtime.AddPhaseHandler(FramePhase::Layout, [this] { RunLayoutPass(); })) {}

UiSystem::~UiSystem() { _runtime.RemovePhaseHandler(_phaseHandler); }

UiSystem* UiSystem::Current() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->Service<UiSystem>() : nullptr;
}

void UiSystem::SetScreenSize(Vector2 size) {
    // A size that is not finite and positive is ignored and the previous one stays.
    if (std::isfinite(size.x) && std::isfinite(size.y) && size.x > 0 && size.y > 0) _screenSize = size;
}

void UiSystem::RegisterCanvas(Canvas& canvas) {
    for (const auto& c : _canvases)
        if (c.Get() == &canvas) return;
    _canvases.emplace_back(&canvas);
}

void UiSystem::UnregisterCanvas(Canvas& canvas) {
    std::erase_if(_canvases, [&](const WeakRef<Canvas>& c) { return !c || c.Get() == &canvas; });
}

std::vector<Canvas*> UiSystem::GetCanvases() const {
    std::vector<Canvas*> canvases;
    for (const auto& c : _canvases)
        if (Canvas* canvas = c.Get()) canvases.push_back(canvas);
    return canvases;
}

void UiSystem::MarkLayoutDirty(RectTransform& root) {
    // A root marked several times before a pass is rebuilt once.
    for (const auto& d : _dirty)
        if (d.Get() == &root) return;
    _dirty.emplace_back(&root);
}

void UiSystem::RunLayoutPass() {
    // By index, into lists kept from frame to frame: a frame allocates nothing here.
    for (std::size_t i = 0; i < _canvases.size(); ++i)
        if (Canvas* canvas = _canvases[i].Get(); canvas && canvas->IsRootCanvas()) SizeRootCanvas(*canvas);
    // Changes a rebuild makes to its own subtree are not marked again (see LayoutUpdater).
    // A pass run from inside a rebuild (UpdateNow) works on the entries after this one's and leaves them.
    const std::size_t start = _passDirty.size();
    // Moving the marks over first lets new ones collect in _dirty for a later pass. If the outer
    // pass holds 3 entries and a nested one adds 2, the nested pass starts at 3, rebuilds entries
    // 3 and 4 and shrinks the list back to 3.
    _passDirty.insert(_passDirty.end(), _dirty.begin(), _dirty.end());
    _dirty.clear();
    for (std::size_t i = start; i < _passDirty.size(); ++i)
        if (RectTransform* rect = _passDirty[i].Get(); rect && rect->GetSceneObject().IsActiveInHierarchy())
            LayoutUpdater::RebuildNow(*rect);
    _passDirty.resize(start);
}

void UiSystem::SizeRootCanvas(Canvas& canvas) {
    RectTransform* rect = RectTransform::Of(canvas.GetSceneObject());
    if (!rect) return;
    if (const auto* scaler = canvas.GetSceneObject().GetComponent<CanvasScaler>();
        scaler && scaler->IsEnabled())
        canvas.SetScaleFactor(scaler->ScaleFor(_screenSize));
    const float scale = canvas.GetScaleFactor();
    rect->SetPivot({0.5f, 0.5f});
    // A 1080 x 1920 screen at scale 2 gives a rectangle of 540 x 960 units, which the local scale
    // below brings back to full pixels.
    rect->SetSizeDelta(_screenSize / scale);
    rect->SetLocalScale({scale, scale, scale});
    rect->SetAnchoredPosition(_screenSize / 2);
}

} // namespace Engine
