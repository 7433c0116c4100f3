#pragma once
#include "engine/render/GraphicsContext.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine {

enum class WindowVisibility { Shown, Hidden };

// The app's SDL window with its GL ES 3 context: portrait, resizable, drawn at the display's pixel density,
// presented at the display's rate.
class Window : public Render::GraphicsContext {
public:
    // Null, with SDL's reason in the log, when there is no display or no GL ES 3.
    static std::unique_ptr<Window> Create(const std::string& title, int width, int height,
                                          WindowVisibility visibility = WindowVisibility::Shown);
    ~Window() override;

    void MakeCurrent() override;
    int PixelWidth() const override;
    int PixelHeight() const override;
    std::optional<Render::Surface> OwnSurface() const override;
    void Present(const Render::RenderTarget* frame) override;
    bool ShowsLastFrame() const override { return !_damaged; }
    // What the window shows may be gone (uncovered, resized, shown again): the next frame is drawn whole.
    void MarkDamaged() { _damaged = true; }

    SDL_Window* Handle() const { return _window; }
    // Window coordinates (points) to frame pixels, for pointer positions.
    float PixelScaleX() const;
    float PixelScaleY() const;

private:
    Window(SDL_Window* window, void* context) : _window(window), _context(context) {}

    SDL_Window* _window;
    void* _context;
    bool _damaged = true;
};

} // namespace Engine
