/*
 * Sets up a GL ES 3 context that has no window surface behind it, and paces the frames drawn with
 * it. Create() looks for the surfaceless platform, opens its display, picks a config and returns
 * with the context already current on the calling thread, so GL calls can follow at once.
 * Present() and the destructor share one fence, which marks the end of the latest frame sent.
 * Present() does not make the context current itself; the caller must have done so.
 */
#include "engine/render/OffscreenContext.h"

#include "engine/core/Log.h"

#include <EGL/eglext.h>
#include <GLES3/gl3.h>
#include <fmt/format.h>

#include <cstring>

namespace Engine::Render {

namespace {

// Matches whole names in a space-separated list. A plain substring search would find EGL_KHR_image
// inside EGL_KHR_image_base; there the character after the match is '_', so the search moves on. A
// null list holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (!list) return false;
    const std::size_t n = std::strlen(name);
    for (const char* p = std::strstr(list, name); p; p = std::strstr(p + 1, name))
        if ((p == list || p[-1] == ' ') && (p[n] == ' ' || p[n] == '\0')) return true;
    return false;
}

} // namespace

std::unique_ptr<OffscreenContext> OffscreenContext::Create(int width, int height) {
    // Asked without a display, EGL lists its client extensions, which is possible before any
    // display is open.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        Log::Error("Render: EGL has no surfaceless platform; cannot draw off-screen");
        return nullptr;
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (!getPlatformDisplay) {
        Log::Error("Render: eglGetPlatformDisplayEXT is missing");
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0, minor = 0;
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, &major, &minor)) {
        Log::Error(fmt::format("Render: EGL initialisation failed (0x{:x})", eglGetError()));
        return nullptr;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES3_BIT, EGL_SURFACE_TYPE,
                                       EGL_PBUFFER_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    // Stays 0 when no config matches, and the context is then made without one.
    EGLint count = 0;
    eglChooseConfig(display, configAttributes, &config, 1, &count);
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    // Surfaceless contexts may be made without a config (EGL_KHR_no_config_context).
    EGLContext context =
        eglCreateContext(display, count > 0 ? config : EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        Log::Error(fmt::format("Render: no GL ES 3 context off-screen (0x{:x})", eglGetError()));
        eglTerminate(display);
        return nullptr;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        Log::Error(fmt::format("Render: cannot make the off-screen context current (0x{:x})", eglGetError()));
        eglDestroyContext(display, context);
        eglTerminate(display);
        return nullptr;
    }
    return std::unique_ptr<OffscreenContext>(new OffscreenContext(display, context, width, height));
}

OffscreenContext::~OffscreenContext() {
    if (_previousFrame) {
        // A sync object is deleted through the current context, so this one must be current first.
        MakeCurrent();
        glDeleteSync(_previousFrame);
    }
    eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    // The display stays initialised: EGL shares it between every context of the process.
    eglDestroyContext(_display, _context);
}

void OffscreenContext::Present(const RenderTarget*) {
    // The fence signals once the commands before it are done. The first frame has no predecessor,
    // so it waits for nothing.
    GLsync frame = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    glFlush();
    if (_previousFrame) {
        // A second at most: a stuck driver must not hang the caller.
        glClientWaitSync(_previousFrame, GL_SYNC_FLUSH_COMMANDS_BIT, 1'000'000'000);
        glDeleteSync(_previousFrame);
    }
    _previousFrame = frame;
}

void OffscreenContext::MakeCurrent() { eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context); }

} // namespace Engine::Render
