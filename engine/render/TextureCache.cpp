#include "engine/render/TextureCache.h"

#include "engine/core/Log.h"
#include "engine/image/Texture.h"

#include <fmt/format.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace Engine::Render {

TextureCache::TextureCache() : _maxSize(GlTexture::MaxSize()) {
    auto checker = Texture::Placeholder("placeholder");
    _placeholder = std::make_unique<GlTexture>(checker->Width(), checker->Height(), checker->Pixels().data(),
                                               TextureFilter::Nearest);
}

const GlTexture& TextureCache::Get(const std::shared_ptr<Texture>& texture) {
    if (!texture) return *_placeholder;
    auto it = _uploads.find(texture.get());
    // A dead texture's address may be reused by a new one; the weak pointer tells them apart.
    if (it != _uploads.end() && it->second.texture.expired()) {
        _uploads.erase(it);
        it = _uploads.end();
    }
    if (it != _uploads.end() && it->second.version != texture->Version()) {
        Upload& upload = it->second;
        upload.version = texture->Version();
        // Replaced with pixels of the same size: the heap block they leave is taken again by the next ones,
        // so they do not count towards a trim.
        if (upload.gpu && texture->HasPixels()) {
            upload.gpu->Update(0, 0, texture->Width(), texture->Height(), texture->Pixels().data());
            texture->ReleasePixels();
        }
    }
    if (it == _uploads.end()) {
        Upload upload{texture, nullptr, texture->Version()};
        if (texture->Width() > _maxSize || texture->Height() > _maxSize) {
            Log::Error(
                fmt::format("Render: texture \"{}\" is {}x{}, more than the GPU's {}; drawn as a placeholder",
                            texture->Name(), texture->Width(), texture->Height(), _maxSize));
        } else if (!texture->HasPixels()) {
            // Uploaded by another renderer, which let its pixels go: it should have been made to keep them.
            Log::Error(fmt::format("Render: texture \"{}\" has released its pixels; drawn as a placeholder",
                                   texture->Name()));
        } else {
            upload.gpu =
                std::make_unique<GlTexture>(texture->Width(), texture->Height(), texture->Pixels().data());
            texture->ReleasePixels();
            if (!texture->HasPixels())
                _releasedBytes += static_cast<std::size_t>(texture->Width()) * texture->Height() * 4;
        }
        it = _uploads.emplace(texture.get(), std::move(upload)).first;
    }
    return it->second.gpu ? *it->second.gpu : *_placeholder;
}

void TextureCache::EndFrame() {
    if (_releasedBytes >= TrimBytes) {
#if defined(__GLIBC__)
        malloc_trim(0);
#endif
        _releasedBytes = 0;
    }
    if (++_frames % SweepFrames != 0) return;
    std::erase_if(_uploads, [](const auto& entry) { return entry.second.texture.expired(); });
}

} // namespace Engine::Render
