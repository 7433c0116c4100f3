#include "engine/render/UiRenderer.h"

#include "engine/core/Scene.h"
#include "engine/image/Sprite.h"
#include "engine/render/ImageShape.h"
#include "engine/render/Painter.h"
#include "engine/render/RenderTextureCache.h"
#include "engine/render/TextureCache.h"
#include "engine/render/text/FontLibrary.h"
#include "engine/render/text/GlyphAtlas.h"
#include "engine/render/text/TextLayoutCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ListCell.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Engine::Render {

namespace {

bool SortsOnItsOwn(const Canvas& canvas) { return canvas.IsRootCanvas() || canvas.GetOverrideSorting(); }

float ScaleOf(const Component& c) { return std::abs(c.GetTransform().GetLossyScale().x); }

// Cuts the runs after `count` code points, for typing effects.
std::vector<TextRun> FirstCharacters(const std::vector<TextRun>& runs, std::size_t count) {
    std::vector<TextRun> cut;
    for (const TextRun& run : runs) {
        if (count == 0) break;
        std::size_t bytes = 0;
        while (bytes < run.text.size() && count > 0) {
            ++bytes;
            while (bytes < run.text.size() && (static_cast<unsigned char>(run.text[bytes]) & 0xC0) == 0x80)
                ++bytes;
            --count;
        }
        cut.push_back(run);
        cut.back().text.resize(bytes);
    }
    return cut;
}

HorizontalAlign HorizontalOf(Text::Alignment a) {
    switch (a) {
    case Text::Alignment::UpperCenter:
    case Text::Alignment::MiddleCenter:
    case Text::Alignment::LowerCenter:
        return HorizontalAlign::Center;
    case Text::Alignment::UpperRight:
    case Text::Alignment::MiddleRight:
    case Text::Alignment::LowerRight:
        return HorizontalAlign::Right;
    default:
        return HorizontalAlign::Left;
    }
}

VerticalAlign VerticalOf(Text::Alignment a) {
    switch (a) {
    case Text::Alignment::MiddleLeft:
    case Text::Alignment::MiddleCenter:
    case Text::Alignment::MiddleRight:
        return VerticalAlign::Middle;
    case Text::Alignment::LowerLeft:
    case Text::Alignment::LowerCenter:
    case Text::Alignment::LowerRight:
        return VerticalAlign::Bottom;
    default:
        return VerticalAlign::Top;
    }
}

// Where a label's glyphs may go: inside its box when clipped; within a line or two above and below it when
// its lines are cut to the box's height (a box without a height cuts nothing); anywhere along the other axis.
RectF Reach(const RectF& box, const TextSettings& s, bool clipped, bool linesCut) {
    if (clipped) return box;
    constexpr float Far = 1e9f;
    if (!linesCut || box.height <= 0) return {-Far, -Far, 2 * Far, 2 * Far};
    const float line = s.pixelSize * std::max(1.0f, s.lineSpacing) * 2;
    return {-Far, box.y - line, 2 * Far, box.height + 2 * line};
}

// The same 8-bit value in the frame: a tween that ends on a colour may leave it a rounding error away.
bool SameInFrame(float a, float b) { return std::lround(a * 255) == std::lround(b * 255); }

// A flat colour that leaves the frame as it is where nothing was drawn yet: opaque, of the clear colour.
bool IsClearColorFill(const Image& image, Color color, Color clear) {
    if (image.GetSprite() || image.GetType() == Image::Type::Filled || !SameInFrame(color.a, 1)) return false;
    const ImageShape* shape = image.GetComponent<ImageShape>();
    return (!shape || !shape->HasShadow()) && SameInFrame(color.r, clear.r) &&
           SameInFrame(color.g, clear.g) && SameInFrame(color.b, clear.b) && clear.a >= 1;
}

// Below this many children a parent's rows are simply walked.
constexpr std::size_t LongRun = 8;

// Whether a cell, its own shadow included, lies wholly outside `sight` (a rectangle of its parent's plane,
// whose size is `parentSize`). A cell turned in that plane is kept: its bounds there are not its rectangle's.
bool OutOfSight(const RectTransform& rect, const ImageShape* shape, Vector2 parentSize, const Rect& sight) {
    if (!(rect.GetLocalRotation() == Quaternion::Identity())) return false;
    const Vector3 at = rect.GetLocalPosition(), scale = rect.GetLocalScale();
    const Rect r = rect.GetRectIn(parentSize);
    float left = at.x + r.x * scale.x, right = at.x + (r.x + r.width) * scale.x;
    float bottom = at.y + r.y * scale.y, top = at.y + (r.y + r.height) * scale.y;
    if (left > right) std::swap(left, right);
    if (bottom > top) std::swap(bottom, top);
    if (shape && shape->HasShadow()) {
        const Vector2 offset = shape->GetShadowOffset();
        const float reach = (shape->GetShadowBlur() + std::max(std::abs(offset.x), std::abs(offset.y))) *
                            std::max(std::abs(scale.x), std::abs(scale.y));
        left -= reach, right += reach, bottom -= reach, top += reach;
    }
    // Touching edges count as in sight; a NaN anywhere keeps the cell.
    return right < sight.x || left > sight.x + sight.width || top < sight.y ||
           bottom > sight.y + sight.height;
}

} // namespace

UiRenderer::UiRenderer(Painter& painter, TextLayoutCache& layouts, FontLibrary& fonts, TextureCache& textures,
                       RenderTextureCache& targets)
    : _painter(painter), _layouts(layouts), _fonts(fonts), _textures(textures), _targets(targets) {
    _touched.reserve(MostTouched);
}

void UiRenderer::Draw(const std::vector<Scene*>& scenes, int frameHeight, const Color* untouchedClear) {
    _frameHeight = frameHeight;
    _untouchedClear = untouchedClear;
    _touched.clear();
    _canvases.clear();
    for (const Canvas* canvas : _allCanvases.Of(scenes))
        if (SortsOnItsOwn(*canvas) && canvas->IsVisible()) _canvases.push_back(canvas);
    SortStably(_canvases,
               [](const Canvas* a, const Canvas* b) { return a->GetSortingOrder() < b->GetSortingOrder(); });
    for (const Canvas* canvas : _canvases) {
        const SceneObject& object = canvas->GetSceneObject();
        const SceneObject* parent = object.GetParent();
        DrawSubtree(object, parent ? CanvasGroup::AlphaAt(*parent) : 1.0f, true);
    }
}

bool UiRenderer::IsUntouched(const RectF& rect) const {
    // Past MostTouched rectangles `_untouchedClear` is dropped, and everything counts as drawn over.
    return _untouchedClear && std::none_of(_touched.begin(), _touched.end(),
                                           [&](const RectF& t) { return !t.Intersect(rect).IsEmpty(); });
}

void UiRenderer::Touch(const RectF& reach) {
    const RectF shown = reach.Intersect(_painter.VisibleArea());
    if (!_untouchedClear || shown.IsEmpty()) return;
    // Parts of one thing (a bar's shadow, then its tabs, their icons and labels) mostly lie in its first.
    if (std::any_of(_touched.begin(), _touched.end(), [&](const RectF& t) { return t.Contains(shown); }))
        return;
    std::erase_if(_touched, [&](const RectF& t) { return shown.Contains(t); });
    if (_touched.size() == MostTouched) {
        _untouchedClear = nullptr;
        return;
    }
    _touched.push_back(shown);
}

RectF UiRenderer::ToFrame(const Rect& screen) const {
    return {screen.x, static_cast<float>(_frameHeight) - (screen.y + screen.height), screen.width,
            screen.height};
}

void UiRenderer::DrawSubtree(const SceneObject& object, float alpha, bool isCanvasRoot) {
    if (!object.IsActiveSelf()) return;
    const Mask* mask = nullptr;
    bool bounded = false; // its children draw inside its rectangle
    bool drawsItself = false;
    const Canvas* canvas = nullptr;
    // One pass of casts over the components: an object of a long list is visited every frame.
    for (const auto& component : object.Components()) {
        const Component* c = component.get();
        if (c == &object.GetTransform()) continue;
        if (dynamic_cast<const Graphic*>(c)) {
            drawsItself = true;
        } else if (auto* own = dynamic_cast<const Canvas*>(c)) {
            if (!canvas) canvas = own;
            // Nested canvases that sort on their own are drawn in their own turn.
            if (own->IsEnabled() && !isCanvasRoot && own->GetOverrideSorting()) return;
        } else if (!c->IsEnabled()) {
            continue;
        } else if (auto* group = dynamic_cast<const CanvasGroup*>(c)) {
            alpha *= group->GetAlpha();
        } else if (auto* m = dynamic_cast<const Mask*>(c)) {
            mask = m;
        } else if (dynamic_cast<const ListCell*>(c)) {
            bounded = true;
        }
    }
    if (canvas && !canvas->IsEnabled()) return;
    if (alpha <= 0) return;

    if (drawsItself && (!mask || mask->GetShowMaskGraphic())) {
        for (const auto& component : object.Components()) {
            if (!component->IsEnabled()) continue;
            if (auto* image = dynamic_cast<const Image*>(component.get()))
                DrawImage(*image, alpha);
            else if (auto* raw = dynamic_cast<const RawImage*>(component.get()))
                DrawRawImage(*raw, alpha);
            else if (auto* text = dynamic_cast<const Text*>(component.get()))
                DrawText(*text, alpha);
        }
    }
    if (object.GetChildCount() == 0) return;
    const RectTransform* rect = RectTransform::Of(object);
    if (!rect) bounded = false, mask = nullptr;
    const RectF frameRect = rect ? ToFrame(rect->GetWorldRect()) : RectF{};
    // Out of sight, a row or a masked area is not walked: no layout, no upload, no quad below it.
    if ((mask || bounded) && !_painter.IsVisible(frameRect)) return;
    if (mask) _painter.PushClip(frameRect);
    // A long run of cells: those out of sight are told from their own rectangles, without a walk to the
    // world's coordinates, so that a list costs what it shows.
    const CellRun* run = rect && object.GetChildCount() >= LongRun ? &CellRunOf(object) : nullptr;
    Rect sight;
    if (run && (!run->cells || !SightIn(*rect, sight))) run = nullptr;
    const Vector2 size = run ? rect->GetSize() : Vector2{};
    for (std::size_t i = 0; i < object.GetChildCount(); ++i) {
        const Cell* cell = run ? &run->of[i] : nullptr;
        if (cell && cell->cell->IsEnabled() && OutOfSight(*cell->rect, cell->shape, size, sight)) continue;
        DrawSubtree(object.GetChild(i), alpha, false);
    }
    if (mask) _painter.PopClip();
}

const UiRenderer::CellRun& UiRenderer::CellRunOf(const SceneObject& parent) {
    if (_cellRunsVersion != SceneObject::HierarchyVersion()) {
        _cellRuns.clear();
        _cellRunsVersion = SceneObject::HierarchyVersion();
    }
    auto [it, made] = _cellRuns.try_emplace(&parent);
    CellRun& run = it->second;
    if (!made) return run;
    run.cells = true;
    for (std::size_t i = 0; i < parent.GetChildCount() && run.cells; ++i) {
        const SceneObject& child = parent.GetChild(i);
        const RectTransform* rect = RectTransform::Of(child);
        const ListCell* cell = child.GetComponent<ListCell>();
        run.cells = rect && cell;
        run.of.push_back({cell, rect, child.GetComponent<ImageShape>()});
    }
    if (!run.cells) run.of.clear();
    return run;
}

bool UiRenderer::SightIn(const RectTransform& parent, Rect& sight) const {
    if (!(parent.GetRotation() == Quaternion::Identity())) return false;
    const RectF& area = _painter.VisibleArea();
    const float z = parent.GetPosition().z;
    // Frame rows run downwards, the UI's y upwards.
    const float bottom = static_cast<float>(_frameHeight) - area.Bottom(),
                top = static_cast<float>(_frameHeight) - area.y;
    const Vector3 a = parent.InverseTransformPoint({area.x, bottom, z});
    const Vector3 b = parent.InverseTransformPoint({area.Right(), top, z});
    sight = {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
    return std::isfinite(sight.x) && std::isfinite(sight.y) && std::isfinite(sight.width) &&
           std::isfinite(sight.height);
}

void UiRenderer::DrawImage(const Image& image, float alpha) {
    const std::shared_ptr<Sprite>& sprite = image.GetSprite();
    Rect screen = image.GetRectTransform().GetWorldRect();
    if (sprite && image.GetPreserveAspect() && sprite->Size().y > 0)
        screen = Image::FitAspect(screen, sprite->Size().x / sprite->Size().y);
    RectF rect = ToFrame(screen);
    const Color color = image.GetColor().WithAlpha(image.GetColor().a * alpha);
    const float scale = ScaleOf(image);
    const ImageShape* shape = image.GetComponent<ImageShape>();
    const float radius = shape ? shape->GetCornerRadius() * scale : 0;
    RectF reach = rect;
    if (shape && shape->HasShadow()) {
        const float offset =
            std::max(std::abs(shape->GetShadowOffset().x), std::abs(shape->GetShadowOffset().y));
        reach = rect.Inflate((shape->GetShadowBlur() + offset) * scale);
    }
    // Out of sight, a picture is neither drawn nor uploaded.
    if (!_painter.IsVisible(reach)) return;
    if (_untouchedClear && IsClearColorFill(image, color, *_untouchedClear)) {
        if (IsUntouched(rect)) return;
        // A flat rectangle needs drawing only over what was drawn before it (a page over the shadows of
        // the bars around it); elsewhere the frame has its colour already.
        if (radius <= 0) {
            for (const RectF& t : _touched) _painter.FillRect(t.Intersect(rect), color);
            return;
        }
    }
    Touch(reach);
    if (shape && shape->HasShadow()) {
        const Color s = shape->GetShadowColor();
        RectF under = rect;
        under.x += shape->GetShadowOffset().x * scale;
        under.y += shape->GetShadowOffset().y * scale;
        // A flat opaque fill hides the shadow's centre, its rounded corners aside (the band between them
        // is what it surely covers); pictures may have transparent parts.
        const bool opaque = !sprite && color.a >= 1;
        const float corner = std::max(radius, 0.0f);
        _painter.DrawShadow(under, radius, shape->GetShadowBlur() * scale, s.WithAlpha(s.a * alpha),
                            opaque ? RectF{rect.x, rect.y + corner, rect.width, rect.height - 2 * corner}
                                   : RectF{});
    }

    const GlTexture& texture = sprite ? _textures.Get(sprite->GetTexture()) : _painter.Atlas().Texture();
    RectF uv = _painter.Atlas().WhiteUv();
    if (sprite) {
        const Sprite::Uv u = sprite->GetUv();
        uv = {u.u0, u.v0, u.u1 - u.u0, u.v1 - u.v0};
    }
    switch (image.GetType()) {
    case Image::Type::Sliced:
        if (sprite && shape && !shape->GetSliceBorders().IsZero()) {
            _painter.DrawSliced(texture, rect, uv, shape->GetSliceBorders(), scale, color);
            return;
        }
        break;
    case Image::Type::Filled: {
        const float amount = image.GetFillAmount();
        const auto origin = image.GetFillOrigin();
        if (image.GetFillMethod() == Image::FillMethod::Radial360) {
            constexpr float quarter = std::numbers::pi_v<float> / 2;
            const float start = origin == Image::FillOrigin::Top      ? 0
                                : origin == Image::FillOrigin::Right  ? quarter
                                : origin == Image::FillOrigin::Bottom ? 2 * quarter
                                                                      : 3 * quarter;
            _painter.DrawRadial(texture, rect, uv, color, amount, start, image.GetFillClockwise());
            return;
        }
        if (image.GetFillMethod() == Image::FillMethod::Horizontal) {
            const float keep = rect.width * amount, keepUv = uv.width * amount;
            if (origin == Image::FillOrigin::Right) rect.x += rect.width - keep, uv.x += uv.width - keepUv;
            rect.width = keep, uv.width = keepUv;
        } else {
            const float keep = rect.height * amount, keepUv = uv.height * amount;
            // Frame rows run downwards: a fill from the bottom keeps the lower part.
            if (origin != Image::FillOrigin::Top) rect.y += rect.height - keep, uv.y += uv.height - keepUv;
            rect.height = keep, uv.height = keepUv;
        }
        break;
    }
    case Image::Type::Simple:
        break;
    }
    // A colour alone is a fill: opaque, it is written without blending.
    if (!sprite)
        _painter.FillRoundedRect(rect, radius, color);
    else
        _painter.DrawImage(texture, rect, uv, color, radius > 0 ? radius : -1);
}

void UiRenderer::DrawRawImage(const RawImage& image, float alpha) {
    const RectF rect = ToFrame(image.GetRectTransform().GetWorldRect());
    if (!_painter.IsVisible(rect)) return;
    Touch(rect);
    const Color color = image.GetColor().WithAlpha(image.GetColor().a * alpha);
    const ImageShape* shape = image.GetComponent<ImageShape>();
    const float radius = shape ? shape->GetCornerRadius() * ScaleOf(image) : 0;
    const Rect u = image.GetUvRect();
    if (image.GetRenderTexture()) {
        // A target's rows run bottom-up (GL's order), so v is turned over; a size that cannot be had
        // (reported by the cache) shows the placeholder.
        const RenderTarget* target = _targets.Get(image.GetRenderTexture());
        _painter.DrawImage(target ? target->ColorTexture() : _textures.Get(nullptr), rect,
                           {u.x, 1 - u.y, u.width, -u.height}, color, radius > 0 ? radius : -1);
        return;
    }
    if (!image.GetTexture()) {
        _painter.FillRoundedRect(rect, radius, color);
        return;
    }
    // The uv rectangle counts v downwards, like the texture's rows.
    _painter.DrawImage(_textures.Get(image.GetTexture()), rect, {u.x, u.y, u.width, u.height}, color,
                       radius > 0 ? radius : -1);
}

void UiRenderer::DrawText(const Text& text, float alpha) {
    // The runs, not the text: an empty field still draws its caret.
    if (text.GetRuns().empty()) return;
    const float scale = ScaleOf(text);
    const RectF box = ToFrame(text.GetRectTransform().GetWorldRect());
    TextSettings s;
    s.family = _fonts.Find(text.GetFont().empty() ? _fonts.DefaultFamily() : text.GetFont());
    if (!s.family) return;
    s.pixelSize = text.GetFontSize() * scale;
    s.bold = (text.GetStyle() & Text::Bold) != 0;
    s.italic = (text.GetStyle() & Text::Italic) != 0;
    s.underline = (text.GetStyle() & Text::Underline) != 0;
    s.lineSpacing = text.GetLineSpacing();
    s.horizontal = HorizontalOf(text.GetAlignment());
    s.vertical = VerticalOf(text.GetAlignment());
    s.wrap = text.GetWordWrap();
    s.truncate = text.GetVerticalOverflow() == Text::Overflow::Truncate;
    s.ellipsis = text.GetVerticalOverflow() == Text::Overflow::Ellipsis ||
                 text.GetHorizontalOverflow() == Text::Overflow::Ellipsis;
    s.width = box.width;
    s.height = box.height;
    const bool clip = text.GetHorizontalOverflow() != Text::Overflow::Overflow;
    const RectF reach = Reach(box, s, clip, text.GetVerticalOverflow() != Text::Overflow::Overflow);
    if (!_painter.IsVisible(reach)) return;
    const int visible = text.GetMaxVisibleCharacters();
    const TextLayout& layout =
        visible < 0
            ? _layouts.Get(&text, text.GetRuns(), s)
            : _layouts.Get(&text, FirstCharacters(text.GetRuns(), static_cast<std::size_t>(visible)), s);
    const Text::Backdrop& backdrop = text.GetBackdrop();
    if (backdrop.color.a > 0 && !layout.Glyphs().empty()) {
        const RectF& lines = layout.LinesBox();
        const RectF behind = RectF{box.x + lines.x, box.y + lines.y, lines.width, lines.height}.Inflate(
            backdrop.padding * scale);
        Touch(behind);
        _painter.FillRoundedRect(behind, backdrop.radius * scale,
                                 backdrop.color.WithAlpha(backdrop.color.a * alpha));
    }
    if (clip) _painter.PushClip(box);
    Touch(_painter.DrawText(layout, box.x, box.y, text.GetColor(), alpha));
    if (clip) _painter.PopClip();
}

} // namespace Engine::Render
