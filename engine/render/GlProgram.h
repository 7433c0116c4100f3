#pragma once
#include <GLES3/gl3.h>

namespace Engine::Render {

// A linked vertex + fragment shader pair. Compile or link errors go to the log and leave it invalid.
class GlProgram {
public:
    GlProgram(const char* vertexSource, const char* fragmentSource);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool IsValid() const { return _id != 0; }
    void Use() const;
    GLint Uniform(const char* name) const;

private:
    GLuint _id = 0;
};

} // namespace Engine::Render
