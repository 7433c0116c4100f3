#pragma once
#include <memory>
#include <string>

namespace Engine {

class FrameFeed;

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
    // A picture drawn into it instead of a camera's view (a video player's frames); null for a camera's.
    const std::shared_ptr<FrameFeed>& GetFeed() const { return _feed; }
    void SetFeed(std::shared_ptr<FrameFeed> feed) { _feed = std::move(feed); }

private:
    std::string _name;
    int _width, _height;
    std::shared_ptr<FrameFeed> _feed;
};

} // namespace Engine
