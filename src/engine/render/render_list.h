#pragma once
// What the renderer draws in a frame, collected from the scene after the frame
// has run. The lists point into the scene: collect, draw, and throw the list
// away before the next Step(). Cameras are not part of it: the renderer finds
// them itself (camera.h) and draws this list once per camera.
#include <vector>

#include "engine/math.h"

namespace fb {

class Scene;
class MeshRenderer;
class TextMesh;
class ParticleBurst;

struct RenderMesh {
    const MeshRenderer* renderer;  // mesh kind and material
    Mat4 world;                    // the object's local-to-world matrix
};

struct RenderText {
    const TextMesh* text;
    Mat4 world;
};

struct RenderLight {
    Vec3 direction;  // unit vector the light travels along
    Color color;
    float intensity = 1;
    bool fromScene = false;  // false: no enabled Light, this is the default one
};

struct RenderList {
    std::vector<RenderMesh> meshes;
    std::vector<RenderText> texts;
    std::vector<const ParticleBurst*> particles;  // systems with live particles (world space)
    RenderLight light;
};

// The light used when the scene has none: white, intensity 1, from above and
// in front of the scene (the side of a camera looking along +z).
RenderLight DefaultLight();

// Every enabled MeshRenderer, TextMesh and ParticleBurst (with live particles)
// on an object active in the hierarchy, and the first enabled Light (or the
// default). Order: roots in scene order, each object before its children,
// components in the order they were added (for content, the order of creation).
RenderList CollectRenderList(Scene& scene);
// The same into `out`, whose vectors keep their storage: a renderer that
// collects every frame into one list allocates nothing once it has grown.
void CollectRenderList(Scene& scene, RenderList& out);

}  // namespace fb
