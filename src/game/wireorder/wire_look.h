#pragma once
// WireLook: how a wire slot's 3D parts take the colour the controller gives a
// wire. The insulation meshes take the colour itself; the tag beside the wire
// prints the colour's palette letter (R, B, Y, G, W, K), so a wire reads the
// same under every palette. Parts it does not list (copper ends, terminals)
// keep their own colours.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"

namespace fb {

class WireLook : public Component {
    FB_COMPONENT(WireLook, Component)
public:
    std::vector<Ref<MeshRenderer>> insulation;  // meshes drawn in the wire's colour
    Ref<TextMesh> letter;                       // optional: the colour's palette letter
    static void Describe(Describer<WireLook>& d);

    void Show(Color color);
};

}  // namespace fb
