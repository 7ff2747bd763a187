#pragma once
// Mesh renderers: a primitive mesh drawn with a per-renderer material (a colour
// and named float properties). The component's enabled flag says whether it is
// drawn. The engine only holds the data; the backend's renderer draws it (see
// render_list.h for what it collects each frame).
#include <map>
#include <span>
#include <string>

#include "engine/animation/animated_color_target.h"
#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

// Primitive meshes, in the object's local space, centred on the origin:
//   Cube      side 1
//   Sphere    diameter 1
//   Cylinder  diameter 1, height 2 along y
//   Quad      1 x 1 in the xy plane, facing -z (towards a camera at -z)
//   Capsule   diameter 1, height 2 along y (hemispherical ends included)
//   Ring      a torus in the xz plane: major radius 0.5, minor radius 0.1
//   RoundedCube   the cube with rounded edges: "_Bevel" (world units, default
//                 0.04) is the radius of its edges whatever the object's scale
//   RoundedCylinder  the cylinder with bevelled rims ("_Bevel" as above)
//   Cable     a tube along x from -0.5 to 0.5, diameter 1 (y and z scale its
//             thickness) that hangs down between its ends by "_Sag" (world
//             units, default 0.06), as a cable does between two terminals
//   RecessedPlate  the cube as a module's plate: its front (-z) is a rim
//                 "_Rim" wide (world units, default 0.05) around a recess
//                 half its thickness deep
enum class MeshKind {
    Cube,
    Sphere,
    Cylinder,
    Quad,
    Capsule,
    Ring,
    RoundedCube,
    RoundedCylinder,
    Cable,
    RecessedPlate
};

inline std::span<const EnumEntry<MeshKind>> EnumEntries(MeshKind) {
    static const EnumEntry<MeshKind> entries[] = {
        {"Cube", MeshKind::Cube},
        {"Sphere", MeshKind::Sphere},
        {"Cylinder", MeshKind::Cylinder},
        {"Quad", MeshKind::Quad},
        {"Capsule", MeshKind::Capsule},
        {"Ring", MeshKind::Ring},
        {"RoundedCube", MeshKind::RoundedCube},
        {"RoundedCylinder", MeshKind::RoundedCylinder},
        {"Cable", MeshKind::Cable},
        {"RecessedPlate", MeshKind::RecessedPlate},
    };
    return entries;
}

// What a surface is made of, which decides how it takes the light: its
// highlight's size and strength, whether the highlight takes the surface's own
// colour (metal) and how much of the sky it reflects. Its colour stays its own.
//   Plastic  a small bright white highlight (the default: buttons, caps, tags)
//   Metal    a sharp highlight in its own colour and a mirror of the sky and
//            floor (terminals, screws, keys, plates)
//   Rubber   a broad faint highlight (wire insulation, grips)
//   Painted  a satin highlight between plastic and rubber (casings)
enum class SurfaceKind { Plastic, Metal, Rubber, Painted };

inline std::span<const EnumEntry<SurfaceKind>> EnumEntries(SurfaceKind) {
    static const EnumEntry<SurfaceKind> entries[] = {
        {"Plastic", SurfaceKind::Plastic},
        {"Metal", SurfaceKind::Metal},
        {"Rubber", SurfaceKind::Rubber},
        {"Painted", SurfaceKind::Painted},
    };
    return entries;
}

// A shared material in content ("asset:Name"): renderers copy it, so changing a
// renderer's colour later never changes the asset or other renderers.
class Material : public DataAsset {
    FB_COMPONENT(Material, DataAsset)
public:
    Color color;
    SurfaceKind surface = SurfaceKind::Plastic;
    std::map<std::string, float> floats;
    static void Describe(Describer<Material>& d);
};

// Float properties the renderer understands:
//   "_Cutoff"    0..1, default 0: a bar's fill. The renderer draws the fraction
//                1 - _Cutoff of the mesh, starting at its -x edge: 0 draws all of
//                it, 1 draws nothing.
//   "_FillAxis"  0 (x, default), 1 (y) or 2 (z): the axis "_Cutoff" fills along.
//   "_Unlit"     non-zero: drawn in its plain colour, without lighting.
//   "_Highlight" 0..1, default 0: brightens the colour towards white by that
//                share (a part under the player's finger).
//   "_Dim"       0..1, default 0: darkens the colour by that share, after the
//                highlight (a module that is out of play).
//   "_Bevel", "_Sag", "_Rim"  the shape of the rounded, cable and plate
//                meshes (see MeshKind).
//   "_Roughness", "_Metalness"  0..1: tune the surface kind's look for one part.
//   "_ContactShadow"  non-zero: the mesh casts a soft shadow on the floor
//                below it (the bomb's casing).
// Alpha below 1 draws the mesh blended (transparent).
class MeshRenderer : public Component, public AnimatedColorTarget {
    FB_COMPONENT(MeshRenderer, Component)
public:
    MeshKind mesh = MeshKind::Cube;
    Color color;                                 // the material's colour
    SurfaceKind surface = SurfaceKind::Plastic;  // how it takes the light
    std::map<std::string, float> floats;         // the material's named float properties
    // Optional: when set, its colour and floats replace `color` and `floats`
    // when the renderer is created, and the reference is cleared, so that a copy
    // of a live renderer keeps the colour the renderer has now.
    Ref<Material> material;
    static void Describe(Describer<MeshRenderer>& d);

    void SetColor(Color c) { color = c; }
    Color GetColor() const { return color; }
    void SetFloat(const std::string& name, float value) { floats[name] = value; }
    float GetFloat(const std::string& name, float fallback = 0) const;  // fallback when unset
    bool HasFloat(const std::string& name) const { return floats.count(name) != 0; }
    // Copies a material's colour and floats into this renderer's own material.
    void CopyMaterial(const Material& source);

    void SetAnimatedColor(Color c) override { color = c; }
    void SetAnimatedOpacity(float alpha) override { color.a = alpha; }

protected:
    void OnCreate() override;
};

}  // namespace fb
