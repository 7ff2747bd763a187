#include "game/modules/material_randomizer.h"

#include <string>

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(MaterialRandomizer)

void MaterialRandomizer::Describe(Describer<MaterialRandomizer>& d) {
    d.Field("materials", &MaterialRandomizer::materials);
    d.Field("meshes", &MaterialRandomizer::meshes);
}

void MaterialRandomizer::OnCreate() {
    Log& log = GetScene().log;
    if (materials.empty()) {
        log.Error("MaterialRandomizer: materials is empty; the meshes keep their own",
                  Owner().Path());
        return;
    }
    const int index = GetScene().random.Range(0, static_cast<int>(materials.size()));
    const Material* chosen = materials[static_cast<size_t>(index)].Get();
    if (!chosen) {
        log.Error("MaterialRandomizer: materials entry " + std::to_string(index) + " is empty",
                  Owner().Path());
        return;
    }
    for (size_t i = 0; i < meshes.size(); ++i) {
        if (MeshRenderer* mesh = meshes[i].Get())
            mesh->CopyMaterial(*chosen);
        else
            log.Error("MaterialRandomizer: meshes entry " + std::to_string(i) + " is empty",
                      Owner().Path());
    }
}

}  // namespace fb
