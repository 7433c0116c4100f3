/*
 * Copies a feed's picture into a render target, scaled and centred on black. Draw first decides
 * whether anything is new, then uploads the pixels to a kept texture, and finally blits that
 * texture through a private read framebuffer. The GL context must be current for the object's
 * whole life, from constructor to destructor.
 */
#include "engine/render/FeedDrawer.h"

#include "engine/image/FrameFeed.h"
#include "engine/render/RenderTarget.h"

#include <algorithm>
#include <cmath>

namespace Engine::Render {

FeedDrawer::FeedDrawer() { glGenFramebuffers(1, &_readBuffer); }

FeedDrawer::~FeedDrawer() {
    if (_readBuffer) glDeleteFramebuffers(1, &_readBuffer);
}

void FeedDrawer::Draw(const RenderTarget& target, const FrameFeed& feed, bool targetChanged) {
    if (!feed.GetPixels() || (feed.Version() == _drawnVersion && !targetChanged)) return;
    // Noted before the size check, so a picture over the GPU's limit is skipped once and not tried
    // again until the version or the target changes.
    _drawnVersion = feed.Version();
    const int w = feed.Width(), h = feed.Height();
    if (w > GlTexture::MaxSize() || h > GlTexture::MaxSize()) return;
    if (_upload && _upload->Width() == w && _upload->Height() == h)
        _upload->Update(0, 0, w, h, feed.GetPixels()->data());
    else
        _upload = std::make_unique<GlTexture>(w, h, feed.GetPixels()->data());

    // The caller may be in the middle of a frame, so bindings, scissor test and clear colour are
    // put back afterwards. The scissor has to be off because it would clip both the clear and the
    // blit.
    GLint drawBinding = 0, readBinding = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &drawBinding);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &readBinding);
    const GLboolean scissor = glIsEnabled(GL_SCISSOR_TEST);
    glDisable(GL_SCISSOR_TEST);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, _readBuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _upload->Id(), 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target.Framebuffer());
    // A frame that shows the target is no longer the one drawn before.
    target.ColorTexture().MarkChanged();
    GLfloat clearColor[4] = {};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clearColor);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glClearColor(clearColor[0], clearColor[1], clearColor[2], clearColor[3]);

    // The picture's height (or width) becomes the target's; the other side keeps the proportions.
    const float tw = static_cast<float>(target.Width()), th = static_cast<float>(target.Height());
    // A 1920x1080 picture in a 1080x1920 target: fitted vertically, the scale is 1.78 and x runs
    // from -1167 to 2247, so the sides are cut off. Otherwise the scale is 0.5625 and y runs from
    // 656 to 1264, with black above and below.
    const float scale =
        feed.GetFitMode() == FitMode::FitVertically ? th / static_cast<float>(h) : tw / static_cast<float>(w);
    const float dw = static_cast<float>(w) * scale, dh = static_cast<float>(h) * scale;
    const auto x0 = static_cast<GLint>(std::lround((tw - dw) / 2)),
               x1 = static_cast<GLint>(std::lround((tw + dw) / 2));
    const auto y0 = static_cast<GLint>(std::lround((th - dh) / 2)),
               y1 = static_cast<GLint>(std::lround((th + dh) / 2));
    // The upload's first row is the picture's top; a target's rows run bottom-up, so the blit turns it over.
    glBlitFramebuffer(0, 0, w, h, x0, y1, x1, y0, GL_COLOR_BUFFER_BIT, GL_LINEAR);

    glBindFramebuffer(GL_READ_FRAMEBUFFER, static_cast<GLuint>(readBinding));
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(drawBinding));
    if (scissor) glEnable(GL_SCISSOR_TEST);
}

} // namespace Engine::Render
