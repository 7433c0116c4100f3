#pragma once
#include <GLES3/gl3.h>

namespace Engine::Render {

// Where a frame is drawn: a frame buffer (0 is the window's own) and its size in pixels.
struct Surface {
    GLuint framebuffer = 0;
    int width = 0, height = 0;

    void Bind() const {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glViewport(0, 0, width, height);
    }
    constexpr bool operator==(const Surface&) const = default;
};

} // namespace Engine::Render
