/*
 * Caps the height a text asks the layout for: one line's height times the limit, or the text's own
 * preferred height when that is smaller. A changed limit invalidates the layout, so the new cap
 * gets measured.
 */
#include "engine/ui/TextLineLimit.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutUpdater.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"

#include <algorithm>

namespace Engine {

void TextLineLimit::SetMaxLines(int lines) {
    _maxLines = std::max(1, lines);
    LayoutUpdater::Invalidate(GetSceneObject());
}

float TextLineLimit::GetPreferredSize(Axis axis) const {
    if (axis != Axis::Vertical) return -1;
    const Text* text = GetSceneObject().GetComponent<Text>();
    if (!text || !text->IsEnabled()) return -1;
    // One line's height: the text unwrapped, over the lines its own line breaks make.
    const TextMeasurer& measurer = TextMeasurer::Current();
    const auto breaks = std::count(text->GetText().begin(), text->GetText().end(), '\n');
    // Width 0 turns wrapping off, so only '\n' adds lines: with the default estimate, "a\nb" at
    // size 10 and spacing 1 is 24 high, 12 a line.
    const float line = measurer.Measure(*text, 0).y / static_cast<float>(breaks + 1);
    return std::min(line * static_cast<float>(_maxLines), text->GetPreferredSize(axis));
}

void TextLineLimit::OnEnable() { LayoutUpdater::Join(*this, this, nullptr); }

void TextLineLimit::OnDisable() { LayoutUpdater::Leave(*this, this, nullptr); }

} // namespace Engine
