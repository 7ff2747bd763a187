/*
 * Flattens the scene's object trees into lists for drawing. One depth-first walk passes world
 * matrices down from parent to child and sorts components by type into meshes, texts and particle
 * systems. The light starts as the default and is overwritten by the first enabled one the walk
 * meets, tracked by a flag shared across all roots.
 */
#include "engine/render/render_list.h"

#include "engine/render/light.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/render/text_mesh.h"
#include "engine/scene.h"

namespace fb {

RenderLight DefaultLight() {
    RenderLight light;
    light.direction = glm::normalize(Euler(50, -30, 0) * Vec3(0, 0, 1));
    return light;
}

namespace {

// Walks an active subtree with the parent's world matrix in hand, so that each
// object's matrix costs one multiplication.
void Collect(const Object& object, const Mat4& parentWorld, RenderList& out, bool& haveLight) {
    // Returning here skips the children too, since none can be active below an inactive parent.
    if (!object.ActiveInHierarchy() || object.IsBeingDestroyed()) return;
    // Parent on the left: a point goes through the object's own transform first, then its
    // ancestors'.
    Mat4 world = parentWorld * object.transform.LocalMatrix();
    for (auto& c : object.Components()) {
        if (!c->IsActiveAndEnabled()) continue;
        Component* component = c.get();
        if (auto* mesh = dynamic_cast<MeshRenderer*>(component)) {
            out.meshes.push_back({mesh, world});
        } else if (auto* text = dynamic_cast<TextMesh*>(component)) {
            out.texts.push_back({text, world});
        } else if (auto* burst = dynamic_cast<ParticleBurst*>(component)) {
            // No matrix is stored, as particle positions are already in world space.
            if (!burst->Particles().empty()) out.particles.push_back(burst);
        } else if (auto* light = dynamic_cast<Light*>(component); light && !haveLight) {
            haveLight = true;
            out.light = {light->Direction(), light->color, light->intensity, true};
        }
    }
    for (auto& child : object.Children())
        Collect(*child, world, out, haveLight);
}

}  // namespace

RenderList CollectRenderList(Scene& scene) {
    RenderList out;
    CollectRenderList(scene, out);
    return out;
}

void CollectRenderList(Scene& scene, RenderList& out) {
    out.meshes.clear();
    out.texts.clear();
    out.particles.clear();
    out.light = DefaultLight();
    bool haveLight = false;
    for (auto& root : scene.Roots())
        Collect(*root, Mat4(1.0f), out, haveLight);
}

}  // namespace fb
