/*
 * Builds a shader program from two sources and owns it until destruction. The constructor compiles
 * both stages, links them and keeps the program's id only if everything succeeded; an id of 0 is
 * what marks the object invalid.
 */
#include "engine/render/GlProgram.h"

#include "engine/core/Log.h"

#include <string>

namespace Engine::Render {

namespace {

// Returns 0 on failure, a name GL never gives to a shader, so callers can test the result
// directly.
GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    char info[1024] = {};
    glGetShaderInfoLog(shader, sizeof info, nullptr, info);
    Log::Error(std::string("Render: shader compilation failed: ") + info);
    glDeleteShader(shader);
    return 0;
}

} // namespace

GlProgram::GlProgram(const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either is tested, so errors in both reach the log in one
    // run.
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    if (vs && fs) {
        _id = glCreateProgram();
        glAttachShader(_id, vs);
        glAttachShader(_id, fs);
        glLinkProgram(_id);
        GLint ok = GL_FALSE;
        glGetProgramiv(_id, GL_LINK_STATUS, &ok);
        if (!ok) {
            char info[1024] = {};
            glGetProgramInfoLog(_id, sizeof info, nullptr, info);
            Log::Error(std::string("Render: shader link failed: ") + info);
            glDeleteProgram(_id);
            _id = 0;
        }
    }
    // The linked program no longer needs its shaders. GL only flags an attached shader here and
    // frees it along with the program.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
}

GlProgram::~GlProgram() {
    if (_id) glDeleteProgram(_id);
}

void GlProgram::Use() const { glUseProgram(_id); }

// Gives -1 for a name the linked program does not use, which glUniform calls silently ignore.
GLint GlProgram::Uniform(const char* name) const { return glGetUniformLocation(_id, name); }

} // namespace Engine::Render
