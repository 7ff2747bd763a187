#pragma once
// Shader programs: compile and link GLSL with the GL info log in the error text.
// Sources start without a #version line; ShaderPrelude() supplies it, so the
// same shaders build as GLSL 3.30 core on the desktop and GLSL ES 3.00 on the web.
#include <string>
#include <string_view>

#include "platform/gl/gl_functions.h"

namespace fb {

// "#version 330 core" on the desktop; "#version 300 es" plus float precision on the web.
const char* ShaderPrelude();

// Compiles one stage (prelude added). 0 on failure, with `label` and the info log in `error`.
GLuint CompileShader(GLenum stage, std::string_view source, std::string_view label,
                     std::string* error);

// A linked program; owns the GL object. Destroy it before the context; after
// CloseGlWindow it only forgets it (the driver freed it with the context).
class GlProgram {
public:
    GlProgram() = default;
    GlProgram(GlProgram&& other) noexcept : id_(other.id_) { other.id_ = 0; }
    GlProgram& operator=(GlProgram&& other) noexcept;
    ~GlProgram() { Release(); }

    // Compiles both stages and links them. False with the info log on failure.
    bool Build(std::string_view label, std::string_view vertexSource,
               std::string_view fragmentSource, std::string* error);
    void Release();
    void Use() const { glUseProgram(id_); }
    // Location of a uniform, -1 when the program has none of that name.
    GLint Uniform(const char* name) const { return glGetUniformLocation(id_, name); }
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
};

}  // namespace fb
