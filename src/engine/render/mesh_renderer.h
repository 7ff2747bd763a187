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
enum class MeshKind { Cube, Sphere, Cylinder, Quad, Capsule, Ring };

inline std::span<const EnumEntry<MeshKind>> EnumEntries(MeshKind) {
    static const EnumEntry<MeshKind> entries[] = {
        {"Cube", MeshKind::Cube}, {"Sphere", MeshKind::Sphere},   {"Cylinder", MeshKind::Cylinder},
        {"Quad", MeshKind::Quad}, {"Capsule", MeshKind::Capsule}, {"Ring", MeshKind::Ring},
    };
    return entries;
}

// A shared material in content ("asset:Name"): renderers copy it, so changing a
// renderer's colour later never changes the asset or other renderers.
class Material : public DataAsset {
    FB_COMPONENT(Material, DataAsset)
public:
    Color color;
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
// Alpha below 1 draws the mesh blended (transparent).
class MeshRenderer : public Component, public AnimatedColorTarget {
    FB_COMPONENT(MeshRenderer, Component)
public:
    MeshKind mesh = MeshKind::Cube;
    Color color;                          // the material's colour
    std::map<std::string, float> floats;  // the material's named float properties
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
