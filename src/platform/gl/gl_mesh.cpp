/*
 * Copies a mesh into GPU buffers once, then draws it any number of times from the recorded vertex
 * array. Upload fills the buffers and stores the attribute layout; both draw calls bind that
 * array, issue an indexed draw and unbind it again. A zero vertexArray_ marks an empty mesh, which
 * the draw calls skip and which Release leaves behind.
 */
#include "platform/gl/gl_mesh.h"

#include <algorithm>
#include <cstddef>
#include <utility>

namespace fb {

GlMesh& GlMesh::operator=(GlMesh&& other) noexcept {
    if (this != &other) {
        // Release zeroes all four fields, so the swaps leave `other` empty and its destructor
        // deletes nothing. Without the self check above, assigning a mesh to itself would destroy
        // it.
        Release();
        std::swap(vertexArray_, other.vertexArray_);
        std::swap(vertexBuffer_, other.vertexBuffer_);
        std::swap(indexBuffer_, other.indexBuffer_);
        std::swap(indexCount_, other.indexCount_);
    }
    return *this;
}

void GlMesh::Release() {
    // With the GL functions gone the delete calls must not run; zeroing the names makes the three
    // tests below skip them.
    if (!GlFunctionsLoaded()) vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    if (indexBuffer_) glDeleteBuffers(1, &indexBuffer_);
    if (vertexBuffer_) glDeleteBuffers(1, &vertexBuffer_);
    if (vertexArray_) glDeleteVertexArrays(1, &vertexArray_);
    vertexArray_ = vertexBuffer_ = indexBuffer_ = 0;
    indexCount_ = 0;
}

bool GlMesh::Upload(const MeshData& mesh) {
    // The old contents go first, so a mesh refused on the next line leaves this object empty
    // rather than still drawing its previous triangles.
    Release();
    if (mesh.indices.empty() || mesh.vertices.empty()) return false;
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    glGenBuffers(1, &indexBuffer_);
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.vertices.size() * sizeof(MeshVertex)),
                 mesh.vertices.data(), GL_STATIC_DRAW);
    // The index buffer binding is part of the vertex array's state.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(uint32_t)),
                 mesh.indices.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glBindVertexArray(0);
    indexCount_ = static_cast<int>(mesh.indices.size());
    return true;
}

void GlMesh::Draw() const {
    if (!vertexArray_) return;
    glBindVertexArray(vertexArray_);
    glDrawElements(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr);
    glBindVertexArray(0);
}

void GlMesh::DrawInstanced(size_t offset, int floats, int count) const {
    if (!vertexArray_ || count <= 0) return;
    glBindVertexArray(vertexArray_);
    // The per-copy attributes point into the caller's buffer at this draw's
    // records; the vertex array keeps them, and plain Draw() never reads them.
    const GLsizei stride = static_cast<GLsizei>(floats * sizeof(float));
    // Splits a record into slots of up to four floats. With floats = 6, location 2 reads 4 floats
    // at `offset` and location 3 reads the other 2 at `offset` + 16, both with a stride of 24
    // bytes.
    for (int first = 0, location = 2; first < floats; first += 4, ++location) {
        glEnableVertexAttribArray(static_cast<GLuint>(location));
        glVertexAttribPointer(static_cast<GLuint>(location), std::min(4, floats - first), GL_FLOAT,
                              GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + first * sizeof(float)));
        // Divisor 1 steps the attribute once per copy; the default of 0 would step it per vertex.
        glVertexAttribDivisor(static_cast<GLuint>(location), 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, indexCount_, GL_UNSIGNED_INT, nullptr, count);
    glBindVertexArray(0);
}

}  // namespace fb
