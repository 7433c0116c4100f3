#pragma once
#include "engine/render/GlTexture.h"

#include <cstdint>
#include <memory>

namespace Engine {
class FrameFeed;
}

namespace Engine::Render {

class RenderTarget;

// Draws a frame feed's picture into a render texture's target, fitted as the feed asks, black around it.
// The picture goes up into a texture kept from one frame to the next (the same size is only updated), then
// is scaled into the target by a frame-buffer blit; nothing is drawn while the feed's version is unchanged.
class FeedDrawer {
public:
    FeedDrawer();
    ~FeedDrawer();
    FeedDrawer(const FeedDrawer&) = delete;
    FeedDrawer& operator=(const FeedDrawer&) = delete;

    // `targetChanged`: the target was made again, so the picture is drawn even if it did not change.
    void Draw(const RenderTarget& target, const FrameFeed& feed, bool targetChanged);

private:
    std::unique_ptr<GlTexture> _upload;
    GLuint _readBuffer = 0;
    std::uint64_t _drawnVersion = 0;
};

} // namespace Engine::Render
