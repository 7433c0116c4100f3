#pragma once
#include "engine/ui/TextMeasurer.h"

#include <string>
#include <unordered_map>

namespace Engine::Render {
class FontLibrary;
}

namespace AppScenes {

// Measures texts for the layout with the fonts they are drawn with, so that a box sized to its text
// (a toast's message, a row's title) holds the lines the renderer draws. Measures are kept per text
// until its content, font, size or width changes.
class FontTextMeasurer : public Engine::TextMeasurer {
public:
    explicit FontTextMeasurer(Engine::Render::FontLibrary& fonts) : _fonts(fonts) {}

    Engine::Vector2 Measure(const Engine::Text& text, float maxWidth) const override;

private:
    struct Kept {
        std::string text, font;
        float size, spacing, width;
        unsigned style;
        bool wrap;
        Engine::Vector2 measure;
    };

    Engine::Render::FontLibrary& _fonts;
    mutable std::unordered_map<const Engine::Text*, Kept> _kept;
};

} // namespace AppScenes
