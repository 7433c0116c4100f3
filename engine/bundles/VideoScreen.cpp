/*
 * Switches a material between video frames and its still picture, once the object's player reports
 * it is prepared.
 */
#include "engine/bundles/VideoScreen.h"

#include "engine/core/SceneObject.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Material.h"

namespace Engine::Bundles {

void VideoScreen::OnCreate() {
    if (auto* player = GetComponent<Media::VideoPlayer>())
        player->onPrepared.Add(*this, [this] { ShowFrames(true); });
}

void VideoScreen::ShowFrames(bool frames) {
    // A null render texture takes the frames off the material again.
    if (material) material->SetRenderTexture(frames ? target : nullptr);
}

} // namespace Engine::Bundles
