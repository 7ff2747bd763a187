/*
 * Collects triangles on the CPU and draws them in as few calls as their order allows. Add and
 * AddUntextured both go through Queue, which appends to pending_ while texture and mode stay the
 * same and calls Flush when either changes. Flush sets the program, uniforms and texture, uploads
 * the vertices and empties the list. Init must succeed before anything is drawn, and the last
 * batch waits until someone calls Flush.
 */
#include "platform/gl/gl_sprite_batch.h"

#include <cstddef>

namespace fb {

namespace {

// The locations match the attribute pointers set in Init. There is no #version line because
// CompileShader puts the prelude in front.
const char* kVertexShader = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// Coverage textures (font atlas, particle dot) hold alpha in the red channel.
// Plain shapes (rects, rings, polygons) read no texture at all: a sample is
// most of a software rasteriser's cost for a UI pixel.
const char* kFragmentShader = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
uniform int uMode;  // 0: colour texture, 1: coverage texture, 2: no texture
uniform vec4 uVeil;  // a colour over the whole frame, folded in (see SceneRenderer)
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 color = vColor;
    if (uMode != 2) {
        vec4 texel = texture(uTexture, vUv);
        if (uMode == 1) texel = vec4(1.0, 1.0, 1.0, texel.r);
        color *= texel;
    }
    fragColor = vec4(mix(color.rgb, uVeil.rgb, uVeil.a), color.a);
}
)";

}  // namespace

void SpriteBatch::SetVeil(Color veil) {
    // Triangles already queued must be drawn with the old veil, because the uniform applies to
    // whole draw calls. The value then stays in the program until the next SetVeil or Init; a
    // freshly linked program starts with zeros, meaning no veil.
    Flush();
    program_.Use();
    glUniform4f(veilLocation_, veil.r, veil.g, veil.b, veil.a);
}

bool SpriteBatch::Init(std::string* error) {
    Release();
    if (!program_.Build("sprite", kVertexShader, kFragmentShader, error)) return false;
    transformLocation_ = program_.Uniform("uTransform");
    modeLocation_ = program_.Uniform("uMode");
    veilLocation_ = program_.Uniform("uVeil");
    // glUniform1i writes to the program in use, so it has to be bound first. Unit 0 is the one
    // Flush binds textures to.
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    glUseProgram(0);

    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glBindVertexArray(vertexArray_);
    // glVertexAttribPointer records the buffer bound at the time of the call, so this binding must
    // come before the pointers and may be undone after them.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(SpriteVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(SpriteVertex, color)));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    return true;
}

void SpriteBatch::Release() {
    if (!GlFunctionsLoaded()) vertexArray_ = vertexBuffer_ = 0;
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    vertexArray_ = vertexBuffer_ = 0;
    program_.Release();
    pending_.clear();
}

void SpriteBatch::Begin(const Mat4& transform) {
    // Pending triangles belong to the old transform and must be drawn before it is replaced.
    Flush();
    transform_ = transform;
}

void SpriteBatch::Add(const GlTexture& texture, std::span<const SpriteVertex> triangles) {
    Queue(texture.id(), texture.coverage() ? 1 : 0, triangles);
}

void SpriteBatch::AddUntextured(std::span<const SpriteVertex> triangles) {
    Queue(0, 2, triangles);
}

void SpriteBatch::Queue(GLuint texture, int mode, std::span<const SpriteVertex> triangles) {
    if (triangles.empty()) return;
    // One draw call has one texture and one mode, so a change of either draws the queue first,
    // which also keeps the drawing order. Only the texture's GL name is held, so the texture must
    // outlive the next Flush.
    if (texture != texture_ || mode != mode_) {
        Flush();
        texture_ = texture;
        mode_ = mode;
    }
    pending_.insert(pending_.end(), triangles.begin(), triangles.end());
}

void SpriteBatch::Flush() {
    // Without a successful Init the queued triangles are discarded, so the list cannot grow
    // without end.
    if (pending_.empty() || !vertexArray_) {
        pending_.clear();
        return;
    }
    program_.Use();
    glUniformMatrix4fv(transformLocation_, 1, GL_FALSE, &transform_[0][0]);
    glUniform1i(modeLocation_, mode_);
    if (mode_ != 2) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, texture_);
    }
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    // A fresh store each flush lets the driver keep drawing from the old one.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pending_.size() * sizeof(SpriteVertex)),
                 pending_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pending_.size()));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    pending_.clear();
}

}  // namespace fb
