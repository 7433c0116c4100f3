#pragma once
#include "engine/render/FeedDrawer.h"
#include "engine/render/RenderTarget.h"

#include <memory>
#include <unordered_map>

namespace Engine {
class RenderTexture;
}

namespace Engine::Render {

// The GPU targets of the scene's render textures: made, cleared to transparent, on first use and remade when
// a texture's size changes. A size the GPU cannot hold gets no target, with one error in the log for each
// size asked; callers then draw a placeholder. A texture fed by a frame feed gets the feed's picture drawn
// in. Targets of dead textures are dropped at the end of the frame.
class RenderTextureCache {
public:
    RenderTextureCache();

    // Null when the texture's size cannot be had. Making a target keeps the bound frame buffer and viewport,
    // so it may happen in the middle of drawing another target.
    const RenderTarget* Get(const std::shared_ptr<RenderTexture>& texture);
    void EndFrame();

private:
    struct Entry {
        std::weak_ptr<RenderTexture> texture;
        std::unique_ptr<RenderTarget> target; // null when the size cannot be had
        int width = 0, height = 0;            // the size `target` was made for
        bool made = false;
        std::unique_ptr<FeedDrawer> feed; // made for the first texture with a frame feed
    };
    std::unique_ptr<RenderTarget> Make(const RenderTexture& texture) const;

    std::unordered_map<const RenderTexture*, Entry> _entries;
    int _maxSize;
};

} // namespace Engine::Render
