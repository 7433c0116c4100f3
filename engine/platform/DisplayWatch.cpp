/*
 * Installs Xlib handlers that set one process-wide flag, which IsLost reads.
 */
#include "engine/platform/DisplayWatch.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

#include <atomic>

#ifdef ZEV21_HAS_X11
#include <X11/Xlib.h>
#endif

namespace Engine {

namespace {

std::atomic<bool> lost{false};

#ifdef ZEV21_HAS_X11
int OnIoError(Display*) {
    lost = true;
    return 0;
}

void OnIoErrorExit(Display*, void*) { lost = true; }
#endif

} // namespace

void DisplayWatch::Watch(SDL_Window* window) {
#ifdef ZEV21_HAS_X11
    SDL_SysWMinfo info;
    // SDL checks this version before it fills the struct, so it has to be set first.
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
    XSetIOErrorHandler(&OnIoError);
    // Xlib calls this after the handler above returns; its default would exit the process.
    XSetIOErrorExitHandler(info.info.x11.display, &OnIoErrorExit, nullptr);
#else
    (void)window;
#endif
}

bool DisplayWatch::IsLost() { return lost; }

} // namespace Engine
