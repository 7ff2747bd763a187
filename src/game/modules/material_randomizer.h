#pragma once
// Gives a set of meshes one material drawn at random from a list, when its
// object is created (a bomb's casing or stickers that differ from bomb to bomb).
#include <vector>

#include "engine/component.h"
#include "engine/render/mesh_renderer.h"

namespace fb {

class MaterialRandomizer : public Component {
    FB_COMPONENT(MaterialRandomizer, Component)
public:
    std::vector<Ref<Material>> materials;   // the choices
    std::vector<Ref<MeshRenderer>> meshes;  // all get the one material drawn
    static void Describe(Describer<MaterialRandomizer>& d);

protected:
    void OnCreate() override;
};

}  // namespace fb
