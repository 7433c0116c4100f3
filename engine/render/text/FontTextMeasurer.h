#pragma once
#include "engine/render/text/TextLayoutCache.h"
#include "engine/ui/TextMeasurer.h"

namespace Engine::Render {

class FontLibrary;

// Measures texts for the layout with the fonts they are drawn with, as the renderer lays them out: real
// advances, line breaks and line heights, so a box sized to its text holds every line. Installed where the
// app registers its fonts; the renderer sweeps it with its own layouts.
class FontTextMeasurer : public TextMeasurer {
public:
    explicit FontTextMeasurer(FontLibrary& fonts) : _fonts(fonts) {}

    Vector2 Measure(const Text& text, float maxWidth) const override;
    // Forgets the layouts of texts not measured for a while.
    void EndFrame();

private:
    FontLibrary& _fonts;
    // One layout for the unbounded width and one for the box's: the layout asks for both in one pass.
    mutable TextLayoutCache _unbounded, _bounded;
};

} // namespace Engine::Render
