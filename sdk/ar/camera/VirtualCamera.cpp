/*
 * Draws frames instead of reading them: the frame time selects the picture and the shot on the
 * path, and the renderer draws them through the configured lens. The constructor replaces an
 * unusable rate or lens.
 */
#include "sdk/ar/camera/VirtualCamera.h"

#include "sdk/ar/camera/VirtualRenderer.h"

#include <fmt/format.h>

namespace Sdk::Ar {

VirtualCamera::VirtualCamera(std::vector<VirtualPicture> pictures, VirtualPath path, Options options)
    : _pictures(std::move(pictures)), _path(std::move(path)), _options(std::move(options)) {
    if (!(_options.fps > 0 && _options.fps <= 1000)) _options.fps = 30;
    if (!_options.lens.IsValid()) _options.lens = CameraIntrinsics::FromFieldOfView(640, 480, 60);
}

std::string VirtualCamera::Describe() const {
    return fmt::format("virtual camera ({} picture(s), {}x{})", _pictures.size(), _options.lens.width,
                       _options.lens.height);
}

std::size_t VirtualCamera::NextPicture() const {
    if (_pictures.empty() || _options.secondsPerPicture <= 0) return 0;
    // Pictures take turns: with 12 seconds each and three pictures, 40 s gives 3, which wraps to
    // the first.
    return static_cast<std::size_t>(NextTime() / _options.secondsPerPicture) % _pictures.size();
}

Engine::Result<CameraFrame> VirtualCamera::Grab() {
    // Static, so the reference below stays valid when there are no pictures.
    static const VirtualPicture Nothing;
    const VirtualPicture& picture = _pictures.empty() ? Nothing : _pictures[NextPicture()];
    const double time = NextTime();
    // The frame count shifts the seed, so each frame has its own, repeatable one.
    const cv::Mat rgb = VirtualRenderer::Render(picture, _path.At(time), _options.lens, _options.surroundings,
                                                _options.seed + _frames);
    CameraFrame frame{rgb, time, _frames++, _options.lens};
    return frame;
}

bool VirtualCamera::SetFocusMode(FocusMode mode) {
    // The virtual lens is always sharp: every mode is accepted and changes nothing.
    _focus = mode;
    return true;
}

} // namespace Sdk::Ar
