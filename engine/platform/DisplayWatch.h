#pragma once

struct SDL_Window;

namespace Engine {

// Notices when the window's display goes away (the X server stops). Xlib would end the process on the
// spot; instead the loss is recorded so the app can log it, let its components save, and leave without
// touching the dead connection again. Does nothing where there is no X11.
class DisplayWatch {
public:
    static void Watch(SDL_Window* window);
    static bool IsLost();
};

} // namespace Engine
