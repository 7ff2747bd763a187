#pragma once
// Draws SpriteVertex triangles with one texture at a time, tinted by the vertex
// colour. Shared by the UI drawer (pixel projection) and the 3D drawer (text
// labels and particles). Blend, depth and cull state are the caller's.
#include <span>
#include <string>
#include <vector>

#include "platform/gl/gl_shader.h"
#include "platform/gl/gl_texture.h"
#include "platform/gl/sprite_geometry.h"

namespace fb {

class SpriteBatch {
public:
    SpriteBatch() = default;
    SpriteBatch(const SpriteBatch&) = delete;
    SpriteBatch& operator=(const SpriteBatch&) = delete;
    ~SpriteBatch() { Release(); }

    // Builds the shader and buffers; needs a current GL context.
    bool Init(std::string* error);
    void Release();
    // Flushes what is pending, then draws with `transform` (vertex position -> clip space).
    void Begin(const Mat4& transform);
    // Queues triangles drawn with `texture`; switching textures flushes first.
    void Add(const GlTexture& texture, std::span<const SpriteVertex> triangles);
    // Queues triangles in their vertex colours alone (plain shapes).
    void AddUntextured(std::span<const SpriteVertex> triangles);
    // Draws everything queued.
    void Flush();
    // Mixes every pixel drawn from now on towards `veil`'s colour by its
    // alpha: a veil over the whole frame without drawing (and blending) it.
    void SetVeil(Color veil);

private:
    void Queue(GLuint texture, int mode, std::span<const SpriteVertex> triangles);

    GlProgram program_;
    GLint transformLocation_ = -1, modeLocation_ = -1, veilLocation_ = -1;
    GLuint vertexArray_ = 0, vertexBuffer_ = 0;
    Mat4 transform_{1};
    GLuint texture_ = 0;
    int mode_ = 0;  // the shader's uMode for texture_
    std::vector<SpriteVertex> pending_;
};

}  // namespace fb
