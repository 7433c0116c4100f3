#pragma once
#include "engine/core/Component.h"

namespace Engine {

class RectTransform;

// The root of a drawn UI tree. A root canvas covers the screen (its rectangle is sized by the UI
// system from the viewport and its scaler); a canvas nested in another draws and sorts with it unless
// it overrides the sorting. Disabling a canvas hides everything under it, nested canvases included.
class Canvas : public Component {
public:
    int GetSortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool GetOverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }

    bool IsRootCanvas() const { return FindParentCanvas() == nullptr; }
    Canvas& GetRootCanvas();
    // The canvas whose sorting order this one draws with: itself when root or overriding.
    const Canvas& GetSortingCanvas() const;
    int GetEffectiveSortingOrder() const { return GetSortingCanvas().GetSortingOrder(); }
    // Enabled, active, and every canvas above it enabled too.
    bool IsVisible() const;
    float GetScaleFactor() const { return _scaleFactor; }
    void SetScaleFactor(float scale);

    // The nearest canvas at or above `object`, or null.
    static Canvas* Of(const SceneObject& object);

protected:
    void OnCreate() override;
    void OnDestroy() override;

private:
    Canvas* FindParentCanvas() const;

    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1;
};

} // namespace Engine
