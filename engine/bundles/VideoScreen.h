#pragma once
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Engine {
class RenderTexture;
}

namespace Engine::Bundles {

// A surface of bundle content that shows a video clip of its bundle: the clip's bytes, and the render
// texture its material reads, which a video player draws the frames into.
class VideoScreen : public Component {
public:
    std::string clipName;
    std::shared_ptr<const std::string> clip;
    std::shared_ptr<RenderTexture> target;
};

} // namespace Engine::Bundles
