#pragma once
#include "engine/render/text/TextLayout.h"

#include <cstdint>
#include <unordered_map>

namespace Engine::Render {

// Keeps each label's layout between frames: it is rebuilt only when the label's runs or settings change.
// Entries of labels not drawn for a while are dropped.
class TextLayoutCache {
public:
    const TextLayout& Get(const void* owner, const std::vector<Engine::TextRun>& runs,
                          const TextSettings& settings);
    // Drops entries unused for `frames` calls of EndFrame, or a quarter more: the sweep, which visits every
    // entry, runs every quarter of that span rather than every frame.
    void EndFrame(std::uint32_t frames = 120);

    std::size_t BuildCount() const { return _builds; }
    std::size_t Size() const { return _entries.size(); }

private:
    struct Entry {
        std::vector<Engine::TextRun> runs;
        TextSettings settings;
        TextLayout layout;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<const void*, Entry> _entries;
    std::uint64_t _frame = 0;
    std::size_t _builds = 0;
};

} // namespace Engine::Render
