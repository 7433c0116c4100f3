#pragma once
#include "engine/render/GlTexture.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>

namespace Engine {
class Texture;
}

namespace Engine::Render {

// The GPU copies of the scene's textures, uploaded on first draw, after which the texture lets its CPU copy
// go unless it keeps it. A texture whose pixels were replaced since is uploaded again into the same copy;
// otherwise a copy stays valid while its texture lives; copies of dead
// textures are dropped at the end of a frame, every SweepFrames frames (the sweep visits every copy). A
// texture the GPU cannot hold, or one whose pixels are gone, is drawn as a placeholder, with one error in the
// log. Once the CPU copies let go add up to TrimBytes, the heap is given back to the system: those copies
// are freed in the middle of the heap, among what still lives, where the allocator would otherwise keep them.
class TextureCache {
public:
    TextureCache();

    const GlTexture& Get(const std::shared_ptr<Texture>& texture);
    void EndFrame();

private:
    struct Upload {
        std::weak_ptr<Texture> texture;
        std::unique_ptr<GlTexture> gpu; // null when drawn as the placeholder
        std::uint64_t version = 0;      // the texture's version uploaded
    };
    static constexpr unsigned SweepFrames = 30;
    static constexpr std::size_t TrimBytes = 8 << 20;
    std::size_t _releasedBytes = 0;
    std::unordered_map<const Texture*, Upload> _uploads;
    unsigned _frames = 0;
    std::unique_ptr<GlTexture> _placeholder;
    int _maxSize;
};

} // namespace Engine::Render
