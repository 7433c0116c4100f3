#pragma once
#include "engine/core/Component.h"

#include <memory>
#include <string>

namespace Engine {
class Material;
class RenderTexture;
} // namespace Engine

namespace Engine::Bundles {

// A surface of bundle content that shows a video clip of its bundle: the clip's bytes (none when the bundle
// lacks it), and the render texture the video player of its object draws the frames into. The surface shows
// its still picture until the player has its first picture.
class VideoScreen : public Component {
public:
    std::string clipName;
    std::shared_ptr<const std::string> clip;
    std::shared_ptr<RenderTexture> target;
    std::shared_ptr<Material> material;

    // The player's frames, or the still picture again.
    void ShowFrames(bool frames);

protected:
    void OnCreate() override;
};

} // namespace Engine::Bundles
