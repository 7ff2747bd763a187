/*
 * Makes one draw per object creation and copies the result onto the listed meshes, so they match
 * each other. If there is nothing to draw, or the draw lands on an empty entry, no mesh is
 * touched.
 */
#include "game/modules/material_randomizer.h"

#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(MaterialRandomizer)

void MaterialRandomizer::Describe(Describer<MaterialRandomizer>& d) {
    d.Field("materials", &MaterialRandomizer::materials);
    d.Field("meshes", &MaterialRandomizer::meshes);
}

void MaterialRandomizer::OnCreate() {
    if (materials.empty()) {
        EmptyReference(*this, "MaterialRandomizer.OnCreate", "materials",
                       "the meshes keep their own");
        return;
    }
    // The upper bound is exclusive: three materials give 0, 1 or 2, and the empty list has already
    // returned.
    const int index = GetScene().random.Range(0, static_cast<int>(materials.size()));
    const Material* chosen = materials[static_cast<size_t>(index)].Get();
    if (!chosen) {
        EmptyReference(*this, "MaterialRandomizer.OnCreate",
                       "materials entry " + std::to_string(index));
        return;
    }
    // An empty mesh entry is reported and skipped, so the meshes after it still get the material.
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (MeshRenderer* mesh = meshes[i].Get())
            mesh->CopyMaterial(*chosen);
        else
            EmptyReference(*this, "MaterialRandomizer.OnCreate",
                           "meshes entry " + std::to_string(i));
    }
}

}  // namespace fb
