/*
 * Finds a layout by its owner's address and compares the stored runs and settings by value to
 * decide whether to build again. EndFrame advances the frame counter that Get stamps on entries,
 * and ages them by it.
 */
#include "engine/render/text/TextLayoutCache.h"

#include <algorithm>
#include <unordered_map>

namespace Engine::Render {

const TextLayout& TextLayoutCache::Get(const void* owner, const std::vector<Engine::TextRun>& runs,
                                       const TextSettings& settings) {
    auto [it, added] = _entries.try_emplace(owner);
    Entry& e = it->second;
    if (added || e.runs != runs || e.settings != settings) {
        e.runs = runs;
        e.settings = settings;
        e.layout = TextLayout::Build(runs, settings);
        ++_builds;
    }
    e.lastUsed = _frame;
    // The reference survives growth of the map, whose nodes do not move, but ends when EndFrame
    // drops the entry.
    return e.layout;
}

void TextLayoutCache::EndFrame(std::uint32_t frames) {
    ++_frame;
    // With 120 frames the sweep runs on every 30th call: an entry last used at frame 10 survives
    // the sweep at 120 (age 110) and goes at 150 (age 140). The minimum of 1 avoids a modulo by
    // zero when `frames` is below 4.
    if (_frame % std::max<std::uint32_t>(1, frames / 4) != 0) return;
    std::erase_if(_entries, [&](const auto& entry) { return _frame - entry.second.lastUsed > frames; });
}

} // namespace Engine::Render
