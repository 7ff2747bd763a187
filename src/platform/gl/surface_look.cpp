/*
 * Decides how a renderer's surface takes the light, and which size-dependent mesh it is drawn
 * with. ShapedKeyOf reduces a renderer and its world matrix to a key, and BuildShapedMesh works
 * from that key alone, so one built mesh can serve every renderer with an equal key.
 */
#include "platform/gl/surface_look.h"

namespace fb {

namespace {

constexpr float kDefaultBevel = 0.04f;
constexpr float kDefaultSag = 0.06f;
constexpr float kDefaultRim = 0.05f;

}  // namespace

Surface SurfaceOf(const MeshRenderer& renderer) {
    Surface s;
    switch (renderer.surface) {
        case SurfaceKind::Plastic:
            s = {0.35f, 0};
            break;
        case SurfaceKind::Metal:
            s = {0.3f, 1};
            break;
        case SurfaceKind::Rubber:
            s = {0.85f, 0};
            break;
        case SurfaceKind::Painted:
            s = {0.55f, 0};
            break;
    }
    // The value of the kind chosen above is the fallback here, so the switch has to run first.
    s.roughness = renderer.GetFloat("_Roughness", s.roughness);
    s.metalness = renderer.GetFloat("_Metalness", s.metalness);
    return s;
}

bool IsShapedMesh(MeshKind kind) {
    return kind == MeshKind::RoundedCube || kind == MeshKind::RoundedCylinder ||
           kind == MeshKind::Cable || kind == MeshKind::RecessedPlate;
}

ShapedMeshKey ShapedKeyOf(const MeshRenderer& renderer, const Mat4& world) {
    // The object's world scale is the length of each of its axes.
    Vec3 scale(glm::length(Vec3(world[0])), glm::length(Vec3(world[1])),
               glm::length(Vec3(world[2])));
    // The key has a single parameter slot whose meaning depends on the mesh: sag for a cable, rim
    // for a recessed plate, bevel for the rest. A new shaped kind with its own property needs a
    // branch here.
    float parameter = renderer.mesh == MeshKind::Cable ? renderer.GetFloat("_Sag", kDefaultSag)
                      : renderer.mesh == MeshKind::RecessedPlate
                          ? renderer.GetFloat("_Rim", kDefaultRim)
                          : renderer.GetFloat("_Bevel", kDefaultBevel);
    return MakeShapedMeshKey(static_cast<int>(renderer.mesh), scale, parameter);
}

MeshData BuildShapedMesh(const ShapedMeshKey& key) {
    Vec3 scale;
    float parameter = 0;
    // The shape comes from the key's rounded numbers and not from a renderer's exact ones, so the
    // result does not depend on which renderer asked first.
    ShapeOfKey(key, &scale, &parameter);
    switch (static_cast<MeshKind>(key.kind)) {
        case MeshKind::RoundedCube:
            return MakeRoundedBox(scale, parameter);
        case MeshKind::RoundedCylinder:
            return MakeRoundedCylinder(scale, parameter);
        case MeshKind::Cable:
            return MakeCable(scale, parameter);
        case MeshKind::RecessedPlate:
            return MakeRecessedPlate(scale, parameter);
        default:
            return MakeCube();
    }
}

}  // namespace fb
