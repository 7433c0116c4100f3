#include "engine/bundles/VideoScreen.h"

#include "engine/render/Material.h"

namespace Engine::Bundles {

void VideoScreen::ShowFrames(bool frames) {
    if (material) material->SetRenderTexture(frames ? target : nullptr);
}

} // namespace Engine::Bundles
