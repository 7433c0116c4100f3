/*
 * Holds a text with its style and reports its preferred size to the layout. Setters store their
 * value and call Changed, which invalidates the layout. GetRuns builds the styled runs on first
 * use and caches them until the text or the rich text setting changes; runs supplied through
 * SetRuns fill the same cache.
 */
#include "engine/ui/Text.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/TextMeasurer.h"

#include <cmath>

namespace Engine {

void Text::SetText(std::string text) {
    // Equal text still goes on when custom runs are set, because they must give way to runs built
    // from the text.
    if (text == _text && !_customRuns) return;
    _text = std::move(text);
    _runsValid = false;
    _customRuns = false;
    Changed();
}

void Text::SetFont(std::string font) {
    _font = std::move(font);
    Changed();
}

void Text::SetStyle(unsigned style) {
    _style = style & (Bold | Italic | Underline);
    Changed();
}

void Text::SetWordWrap(bool value) {
    _wordWrap = value;
    Changed();
}

void Text::SetFontSize(float size) {
    if (!std::isfinite(size) || size < 0) return;
    _fontSize = size;
    Changed();
}

void Text::SetRichText(bool value) {
    if (value == _richText) return;
    _richText = value;
    _runsValid = false;
    _customRuns = false;
    Changed();
}

void Text::SetLineSpacing(float value) {
    if (!std::isfinite(value)) return;
    _lineSpacing = value;
    Changed();
}

std::size_t Text::GetVisibleCharacterCount() const {
    std::size_t count = 0;
    for (const TextRun& run : GetRuns()) count += RichText::CodePointCount(run.text);
    return count;
}

// The reference points into the cache, so its contents change when the runs are next rebuilt or
// replaced.
const std::vector<TextRun>& Text::GetRuns() const {
    if (_runsValid) return _runs;
    if (_richText)
        _runs = RichText::Parse(_text);
    else if (_text.empty())
        _runs.clear();
    else
        _runs = {TextRun{_text, false, false, false, std::nullopt}};
    _runsValid = true;
    return _runs;
}

void Text::SetRuns(std::vector<TextRun> runs, std::string plain) {
    if (_runsValid && runs == _runs && plain == _text) return;
    _text = std::move(plain);
    _runs = std::move(runs);
    _runsValid = true;
    _customRuns = true;
    Changed();
}

float Text::GetPreferredSize(Axis axis) const {
    const TextMeasurer& measurer = TextMeasurer::Current();
    if (axis == Axis::Horizontal) return measurer.Measure(*this, 0).x;
    const RectTransform* rect = RectTransform::Of(GetSceneObject());
    // Height is measured for the rectangle's current width, so the width must be settled before
    // this is asked.
    return measurer.Measure(*this, rect ? rect->GetRect().width : 0).y;
}

void Text::OnEnable() { LayoutUpdater::Join(*this, this, nullptr); }

void Text::OnDisable() { LayoutUpdater::Leave(*this, this, nullptr); }

void Text::Changed() { LayoutUpdater::Invalidate(GetSceneObject()); }

} // namespace Engine
