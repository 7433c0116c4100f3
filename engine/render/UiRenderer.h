#pragma once
#include "engine/render/ComponentList.h"
#include "engine/render/RectF.h"
#include "engine/ui/Color.h"
#include "engine/ui/Rect.h"

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace Engine {
class Canvas;
class Image;
class ImageShape;
class ListCell;
class RawImage;
class RectTransform;
class Scene;
class SceneObject;
class Text;
} // namespace Engine

namespace Engine::Render {

class FontLibrary;
class Painter;
class RenderTextureCache;
class TextLayoutCache;
class TextureCache;

// Draws the UI of the loaded scenes: every visible sorting canvas in ascending sorting order (ties in scene
// and hierarchy order), each subtree in child order, with canvas-group alpha and rectangle masks applied.
class UiRenderer {
public:
    UiRenderer(Painter& painter, TextLayoutCache& layouts, FontLibrary& fonts, TextureCache& textures,
               RenderTextureCache& targets);

    // `untouchedClear`, when given, is the colour the frame was cleared to and still has: flat fills of that
    // colour where nothing was drawn yet are left out.
    void Draw(const std::vector<Scene*>& scenes, int frameHeight, const Color* untouchedClear = nullptr);

private:
    void DrawSubtree(const SceneObject& object, float alpha, bool isCanvasRoot);
    void DrawImage(const Image& image, float alpha);
    void DrawRawImage(const RawImage& image, float alpha);
    void DrawText(const Text& text, float alpha);
    // Whether a fill of the clear colour over `rect` would leave the frame as it is; Touch tells what was
    // drawn.
    bool IsUntouched(const RectF& rect) const;
    void Touch(const RectF& reach);
    // The children of a long parent, when every one is a list's cell, with the shape of each (the one thing
    // of a cell that may draw outside it: its shadow).
    struct Cell {
        const ListCell* cell; // a disabled one promises nothing
        const RectTransform* rect;
        const ImageShape* shape;
    };
    struct CellRun {
        bool cells = false;
        std::vector<Cell> of;
    };
    const CellRun& CellRunOf(const SceneObject& parent);
    // What is still in sight, in `parent`'s own plane; false when that plane is turned (no cull then).
    bool SightIn(const RectTransform& parent, Rect& sight) const;
    // UI screen rectangles (origin lower-left, y up) to frame rectangles (origin top-left, y down).
    RectF ToFrame(const Rect& screen) const;

    Painter& _painter;
    TextLayoutCache& _layouts;
    FontLibrary& _fonts;
    TextureCache& _textures;
    RenderTextureCache& _targets;
    int _frameHeight = 0;
    const Color* _untouchedClear = nullptr;
    // Where this frame drew so far; past MostTouched rectangles the clear colour counts as covered.
    static constexpr std::size_t MostTouched = 16;
    std::vector<RectF> _touched;
    ComponentList<const Canvas> _allCanvases;
    std::vector<const Canvas*> _canvases; // this frame's, in drawing order
    // Rebuilt when the hierarchy changes; an idle frame only looks them up.
    std::unordered_map<const SceneObject*, CellRun> _cellRuns;
    std::uint64_t _cellRunsVersion = 0;
};

} // namespace Engine::Render
