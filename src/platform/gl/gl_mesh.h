#pragma once
// A primitive mesh on the GPU: one vertex array with interleaved position
// (attribute 0) and normal (attribute 1), and an index buffer.
#include <utility>

#include "platform/gl/gl_functions.h"
#include "platform/gl/primitive_meshes.h"

namespace fb {

// Owns its GL objects. Destroy it before the context; after CloseGlWindow it
// only forgets them (the driver freed them with the context).
class GlMesh {
public:
    GlMesh() = default;
    GlMesh(GlMesh&& other) noexcept { *this = std::move(other); }
    GlMesh& operator=(GlMesh&& other) noexcept;
    ~GlMesh() { Release(); }

    // Replaces the contents with `mesh`. False when the mesh has no triangles.
    bool Upload(const MeshData& mesh);
    void Release();
    // Draws every triangle with the program and state already bound.
    void Draw() const;
    // Draws `count` copies, one per record of `instances` (bound as
    // GL_ARRAY_BUFFER by the caller) from byte `offset`: `floats` floats a
    // record, read as vec4 attributes from location 2 up, the last one
    // holding what is left over.
    void DrawInstanced(size_t offset, int floats, int count) const;
    int indexCount() const { return indexCount_; }

private:
    GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
    int indexCount_ = 0;
};

}  // namespace fb
