/*
 * Keeps one GPU target for each live render texture, keyed by address, and hands out plain
 * pointers it still owns. Get() makes or remakes the target when needed, then lets a frame feed
 * draw into it; EndFrame() sweeps out entries whose texture has died. A returned pointer therefore
 * holds only until the texture changes size or its entry is dropped.
 */
#include "engine/render/RenderTextureCache.h"

#include "engine/core/Log.h"
#include "engine/image/FrameFeed.h"
#include "engine/image/RenderTexture.h"

#include <fmt/format.h>

#include <algorithm>

namespace Engine::Render {

namespace {

// Colour and depth at this size already take 96 MB of video memory; nothing on a phone's screen needs more.
constexpr long long MaxPixels = 4096LL * 4096;

// The colour buffer is a texture and the depth buffer a renderbuffer, so a side must fit the
// smaller of both limits.
int MaxTargetSize() {
    GLint texture = 0, renderbuffer = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &texture);
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &renderbuffer);
    return std::min(texture, renderbuffer);
}

} // namespace

RenderTextureCache::RenderTextureCache() : _maxSize(MaxTargetSize()) {}

const RenderTarget* RenderTextureCache::Get(const std::shared_ptr<RenderTexture>& texture) {
    if (!texture) return nullptr;
    auto it = _entries.find(texture.get());
    // A dead texture's address may be reused by a new one; the weak pointer tells them apart.
    if (it != _entries.end() && it->second.texture.expired()) {
        _entries.erase(it);
        it = _entries.end();
    }
    if (it == _entries.end()) {
        it = _entries.try_emplace(texture.get()).first;
        it->second.texture = texture;
    }
    Entry& entry = it->second;
    // `made` also records a failed attempt: the null target is kept for that size, so it is
    // neither retried nor logged again until the size changes.
    const bool remake = !entry.made || entry.width != texture->Width() || entry.height != texture->Height();
    if (remake) {
        entry.made = true;
        entry.width = texture->Width();
        entry.height = texture->Height();
        entry.target = Make(*texture);
    }
    if (texture->GetFeed() && entry.target) {
        if (!entry.feed) entry.feed = std::make_unique<FeedDrawer>();
        entry.feed->Draw(*entry.target, *texture->GetFeed(), remake);
    }
    return entry.target.get();
}

std::unique_ptr<RenderTarget> RenderTextureCache::Make(const RenderTexture& texture) const {
    const int w = texture.Width(), h = texture.Height();
    // The product is taken in 64 bits. 8192x2048 is exactly the limit of 16777216 pixels and
    // passes if the GPU allows such a side; 8192x2049 does not.
    if (w <= 0 || h <= 0 || w > _maxSize || h > _maxSize || static_cast<long long>(w) * h > MaxPixels) {
        Log::Error(fmt::format(
            "Render: render texture \"{}\" cannot be {}x{} (each side 1 to {}, at most {} pixels); "
            "shown as a placeholder",
            texture.Name(), w, h, _maxSize, MaxPixels));
        return nullptr;
    }
    // Saved because making and clearing the target rebinds the frame buffer, while the caller may
    // be halfway through drawing another.
    GLint framebuffer = 0, viewport[4] = {};
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    // Errors left by earlier calls are not this allocation's.
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) continue;
    auto target = std::make_unique<RenderTarget>(w, h);
    if (target->IsComplete()) {
        target->Bind();
        // glClear obeys the scissor, which would leave part of the new target undefined.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    // Read before the state is restored, so it covers the allocation and the first clear.
    const GLenum error = glGetError();
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(framebuffer));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    if (scissor) glEnable(GL_SCISSOR_TEST);
    if (!target->IsComplete() || error == GL_OUT_OF_MEMORY) {
        Log::Error(
            fmt::format("Render: the GPU cannot make render texture \"{}\" of {}x{}; shown as a placeholder",
                        texture.Name(), w, h));
        return nullptr;
    }
    return target;
}

void RenderTextureCache::EndFrame() {
    std::erase_if(_entries, [](const auto& entry) { return entry.second.texture.expired(); });
}

} // namespace Engine::Render
