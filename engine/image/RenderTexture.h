#pragma once
#include <string>

namespace Engine {

// A picture drawn by a camera (Camera::SetTargetTexture) and shown by raw images in the same frame. Only its
// size lives here, so the UI model needs no renderer; its pixels stay on the GPU. Any size may be asked: one
// the GPU cannot hold (0, negative, too large) is reported by the renderer, which then shows a placeholder.
class RenderTexture {
public:
    RenderTexture(std::string name, int width, int height)
        : _name(std::move(name)), _width(width), _height(height) {}

    const std::string& Name() const { return _name; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // The picture is dropped: the next frame draws into a target of the new size.
    void Resize(int width, int height) { _width = width, _height = height; }

private:
    std::string _name;
    int _width, _height;
};

} // namespace Engine
