/*
 * Opens the SDL window with its GL ES 3 context, reports its size in pixels and shows finished
 * frames in it. Create sets up the video subsystem, then the window, then the context, and each
 * failure undoes the steps before it and yields null; the destructor takes the same things down in
 * reverse. A lost display, as told by DisplayWatch, turns MakeCurrent and Present into no-ops and
 * withholds the own surface.
 */
#include "engine/platform/Window.h"

#include "engine/core/Log.h"
#include "engine/platform/DisplayWatch.h"
#include "engine/platform/SoftwareRasterThreads.h"
#include "engine/render/RenderTarget.h"

#include <GLES3/gl3.h>
#include <SDL2/SDL.h>
#include <fmt/format.h>

namespace Engine {

std::unique_ptr<Window> Window::Create(const std::string& title, int width, int height,
                                       WindowVisibility visibility) {
    // EGL on X11 gives the GL ES context the renderer links against, as on a phone.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Error(fmt::format("Platform: no display ({})", SDL_GetError()));
        return nullptr;
    }
    // With no display SDL falls back to drivers that show nothing; a window there is only wanted when asked
    // for by name (tests use SDL's "offscreen" driver).
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const char* chosen = SDL_getenv("SDL_VIDEODRIVER");
    // A fallback driver passes only when SDL_VIDEODRIVER names that same driver: "offscreen"
    // chosen and running is accepted, while "offscreen" running with the variable unset ends here
    // as no display.
    if ((driver == "offscreen" || driver == "dummy" || driver == "evdev") && !(chosen && driver == chosen)) {
        Log::Error(fmt::format("Platform: no display (only SDL's \"{}\" video driver)", driver));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // SDL reads these attributes while it creates the window and the context, so they have to be
    // set before both.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    // The window's buffer asks for no depth, so meshes that need depth testing have to be drawn in
    // a target and copied here by Present.
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
    SoftwareRasterThreads::Limit(width, height);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= visibility == WindowVisibility::Hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    SDL_Window* window =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window) {
        Log::Error(fmt::format("Platform: cannot open a window ({})", SDL_GetError()));
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (!context) {
        Log::Error(fmt::format("Platform: no GL ES 3 context for the window ({})", SDL_GetError()));
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    // Applies to the current context, which SDL_GL_CreateContext has just made this one. A refusal
    // is only logged, and the window stays usable.
    if (SDL_GL_SetSwapInterval(1) != 0) Log::Warning("Platform: no vertical sync; frames are not paced");
    // SDL 2 may start text input along with the video subsystem, so it is switched off until
    // something asks for it.
    SDL_StopTextInput();
    DisplayWatch::Watch(window);
    return std::unique_ptr<Window>(new Window(window, context));
}

Window::~Window() {
    // The context goes before the window it draws to, and the subsystem last, balancing the one
    // SDL_InitSubSystem in Create.
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(_context));
    SDL_DestroyWindow(_window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::MakeCurrent() {
    if (!DisplayWatch::IsLost()) SDL_GL_MakeCurrent(_window, static_cast<SDL_GLContext>(_context));
}

int Window::PixelWidth() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return w;
}

int Window::PixelHeight() const {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    return h;
}

float Window::PixelScaleX() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    // A window 400 points wide with an 800 pixel drawable gives 2.0. A width of zero gives 1
    // rather than a division by zero.
    return w > 0 ? static_cast<float>(PixelWidth()) / w : 1.0f;
}

float Window::PixelScaleY() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(_window, &w, &h);
    return h > 0 ? static_cast<float>(PixelHeight()) / h : 1.0f;
}

std::optional<Render::Surface> Window::OwnSurface() const {
    // A window whose display is gone is drawn off-screen only, as it is never presented.
    if (DisplayWatch::IsLost()) return std::nullopt;
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(_window, &w, &h);
    // Framebuffer 0 is the window's own, so what is drawn there needs only the swap: Present is
    // then called with null.
    return Render::Surface{0, w, h};
}

void Window::Present(const Render::RenderTarget* frame) {
    if (DisplayWatch::IsLost()) return;
    if (frame) {
        // The frame and the window share GL's bottom-up rows, so the copy needs no flip.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame->Framebuffer());
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        // Equal sizes copy pixel for pixel; a frame of another size is stretched to the window
        // without smoothing.
        glBlitFramebuffer(0, 0, frame->Width(), frame->Height(), 0, 0, PixelWidth(), PixelHeight(),
                          GL_COLOR_BUFFER_BIT, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    }
    SDL_GL_SwapWindow(_window);
    // Reached only after a swap, so with the display lost an earlier damage mark stays.
    _damaged = false;
}

} // namespace Engine
