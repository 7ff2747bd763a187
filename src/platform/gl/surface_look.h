#pragma once
// How each surface kind of content takes the light (mesh_renderer.h), and the
// shapes that are built for the size they are drawn at.
#include "engine/render/mesh_renderer.h"
#include "platform/gl/gl_draw3d.h"
#include "platform/gl/shaped_meshes.h"

namespace fb {

// The kind's roughness and metalness; "_Roughness" and "_Metalness" on the
// renderer, when set, tune them for one part.
Surface SurfaceOf(const MeshRenderer& renderer);

// Whether the renderer's mesh is built for its size (see shaped_meshes.h).
bool IsShapedMesh(MeshKind kind);
// The key of the shaped mesh of `renderer` drawn with `world`.
ShapedMeshKey ShapedKeyOf(const MeshRenderer& renderer, const Mat4& world);
// The mesh a key stands for.
MeshData BuildShapedMesh(const ShapedMeshKey& key);

}  // namespace fb
