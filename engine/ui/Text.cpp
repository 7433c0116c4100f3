#include "engine/ui/Text.h"

#include <cmath>

namespace Engine {

void Text::SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    _runsValid = false;
}

void Text::SetFontSize(float size) {
    if (std::isfinite(size) && size >= 0) _fontSize = size;
}

void Text::SetRichText(bool value) {
    if (value == _richText) return;
    _richText = value;
    _runsValid = false;
}

void Text::SetLineSpacing(float value) {
    if (std::isfinite(value)) _lineSpacing = value;
}

std::size_t Text::GetVisibleCharacterCount() const {
    std::size_t count = 0;
    for (const TextRun& run : GetRuns()) count += RichText::CodePointCount(run.text);
    return count;
}

const std::vector<TextRun>& Text::GetRuns() const {
    if (_runsValid) return _runs;
    if (_richText) _runs = RichText::Parse(_text);
    else if (_text.empty()) _runs.clear();
    else _runs = {TextRun{_text, false, false, false, std::nullopt}};
    _runsValid = true;
    return _runs;
}

} // namespace Engine
