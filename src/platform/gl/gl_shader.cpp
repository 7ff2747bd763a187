/*
 * Turns GLSL source into a linked program, reporting failures through an optional error string.
 * Build compiles the vertex stage, then the fragment stage, links them and adopts the program only
 * if all of that succeeded. Each failure path deletes the GL objects made so far, so id_ is either
 * zero or a program that linked.
 */
#include "platform/gl/gl_shader.h"

#include <vector>

namespace fb {

const char* ShaderPrelude() {
#ifdef __EMSCRIPTEN__
    return "#version 300 es\nprecision highp float;\n";
#else
    return "#version 330 core\n";
#endif
}

static std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // The reported length counts the terminating null and is 0 when there is no log. At least one
    // zeroed byte is kept, so the text is terminated and an empty log gives an empty string.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

static std::string ProgramLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1));
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

GLuint CompileShader(GLenum stage, std::string_view source, std::string_view label,
                     std::string* error) {
    const char* stageName = stage == GL_VERTEX_SHADER ? "vertex" : "fragment";
    GLuint shader = glCreateShader(stage);
    if (!shader) {
        if (error) *error = "SHADER: glCreateShader failed for " + std::string(label);
        return 0;
    }
    const char* parts[2] = {ShaderPrelude(), source.data()};
    // -1 tells GL that the prelude is null-terminated. The source is a string_view, which need not
    // be, so its length is passed explicitly.
    const GLint lengths[2] = {-1, static_cast<GLint>(source.size())};
    glShaderSource(shader, 2, parts, lengths);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        // Line numbers in the log count from the prelude's first line.
        if (error) {
            *error = "SHADER: " + std::string(label) + " " + stageName +
                     " shader does not compile:\n" + ShaderLog(shader);
        }
        // The log has to be read before this, since it belongs to the shader object.
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        Release();
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

void GlProgram::Release() {
    if (!GlFunctionsLoaded()) id_ = 0;
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::Build(std::string_view label, std::string_view vertexSource,
                      std::string_view fragmentSource, std::string* error) {
    // The previous program is dropped before compiling, so after a failed Build the id is 0 and
    // the old program is not available as a fallback.
    Release();
    GLuint vs = CompileShader(GL_VERTEX_SHADER, vertexSource, label, error);
    if (!vs) return false;
    GLuint fs = CompileShader(GL_FRAGMENT_SHADER, fragmentSource, label, error);
    if (!fs) {
        // The vertex stage already compiled and nothing else holds its name, so it would leak
        // here.
        glDeleteShader(vs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The program keeps what it needs; the shader objects can go now.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        if (error)
            *error = "SHADER: " + std::string(label) + " does not link:\n" + ProgramLog(program);
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

}  // namespace fb
