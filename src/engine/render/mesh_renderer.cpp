/*
 * Registers the named fields of materials and mesh renderers, and resolves a renderer's material
 * reference into its own values at creation.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/object.h"

namespace fb {

FB_DEFINE_COMPONENT(Material)
FB_DEFINE_COMPONENT(MeshRenderer)

void Material::Describe(Describer<Material>& d) {
    d.Field("color", &Material::color);
    d.Field("surface", &Material::surface);
    d.Field("floats", &Material::floats);
}

void MeshRenderer::Describe(Describer<MeshRenderer>& d) {
    d.Field("mesh", &MeshRenderer::mesh);
    d.Field("color", &MeshRenderer::color);
    d.Field("surface", &MeshRenderer::surface);
    d.Field("floats", &MeshRenderer::floats);
    d.Field("material", &MeshRenderer::material);
}

float MeshRenderer::GetFloat(const std::string& name, float fallback) const {
    auto it = floats.find(name);
    return it == floats.end() ? fallback : it->second;
}

void MeshRenderer::CopyMaterial(const Material& source) {
    color = source.color;
    surface = source.surface;
    // Replaces the whole map: a float set on the renderer but absent from the material is lost,
    // and GetFloat then returns its fallback.
    floats = source.floats;
}

void MeshRenderer::OnCreate() {
    if (!material) return;
    CopyMaterial(*material);
    material = {};
}

}  // namespace fb
