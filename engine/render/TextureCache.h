#pragma once
#include "engine/render/GlTexture.h"

#include <memory>
#include <unordered_map>

namespace Engine {
class Texture;
}

namespace Engine::Render {

// The GPU copies of the scene's textures, uploaded on first draw, after which the texture lets its CPU copy
// go unless it keeps it. Textures never change, so a copy stays valid while its texture lives; copies of dead
// textures are dropped at the end of a frame, every SweepFrames frames (the sweep visits every copy). A
// texture the GPU cannot hold, or one whose pixels are gone, is drawn as a placeholder, with one error in the
// log.
class TextureCache {
public:
    TextureCache();

    const GlTexture& Get(const std::shared_ptr<Texture>& texture);
    void EndFrame();

private:
    struct Upload {
        std::weak_ptr<Texture> texture;
        std::unique_ptr<GlTexture> gpu; // null when drawn as the placeholder
    };
    static constexpr unsigned SweepFrames = 30;
    std::unordered_map<const Texture*, Upload> _uploads;
    unsigned _frames = 0;
    std::unique_ptr<GlTexture> _placeholder;
    int _maxSize;
};

} // namespace Engine::Render
