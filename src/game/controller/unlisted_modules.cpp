#include "game/controller/unlisted_modules.h"

#include <algorithm>

#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/modules/module_class.h"
#include "game/modules/module_parts.h"  // Scaled

namespace fb {

namespace {

// Dark enough to read as switched off next to the lit modules, light enough
// that the module's shape and colour still show what it is.
constexpr float kUnlistedDim = 0.65f;

void Darken(Object& module) {
    for (MeshRenderer* r : module.GetComponentsInChildren<MeshRenderer>(true))
        r->SetFloat("_Dim", kUnlistedDim);
    for (TextMesh* t : module.GetComponentsInChildren<TextMesh>(true))
        t->color = WithAlpha(Scaled(t->color, 1 - kUnlistedDim), t->color.a);
}

}  // namespace

int DimUnlistedModules(const std::vector<Ref<ModuleClass>>& modules, const std::vector<int>& order,
                       int toSolve) {
    const int listed = std::clamp(toSolve, 0, static_cast<int>(order.size()));
    int dimmed = 0;
    for (int i = 0; i < static_cast<int>(modules.size()); ++i) {
        if (!modules[i]) continue;
        if (std::find(order.begin(), order.begin() + listed, i) != order.begin() + listed) continue;
        Darken(modules[i]->Owner());
        ++dimmed;
    }
    return dimmed;
}

}  // namespace fb
