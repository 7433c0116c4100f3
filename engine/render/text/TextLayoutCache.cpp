#include "engine/render/text/TextLayoutCache.h"

#include <unordered_map>

namespace Engine::Render {

namespace {

bool SameSettings(const TextSettings& a, const TextSettings& b) {
    return a.family == b.family && a.pixelSize == b.pixelSize && a.lineSpacing == b.lineSpacing &&
           a.horizontal == b.horizontal && a.vertical == b.vertical && a.wrap == b.wrap && a.ellipsis == b.ellipsis &&
           a.width == b.width && a.height == b.height;
}

} // namespace

const TextLayout& TextLayoutCache::Get(const void* owner, const std::vector<TextRun>& runs,
                                       const TextSettings& settings) {
    auto [it, added] = _entries.try_emplace(owner);
    Entry& e = it->second;
    if (added || e.runs != runs || !SameSettings(e.settings, settings)) {
        e.runs = runs;
        e.settings = settings;
        e.layout = TextLayout::Build(runs, settings);
        ++_builds;
    }
    e.lastUsed = _frame;
    return e.layout;
}

void TextLayoutCache::EndFrame(std::uint32_t frames) {
    ++_frame;
    std::erase_if(_entries, [&](const auto& entry) { return _frame - entry.second.lastUsed > frames; });
}

} // namespace Engine::Render
