#pragma once
// The instruction icons of the module kinds, drawn in code from a few boxes,
// discs and rings, so that no image file is needed and every icon stays sharp
// at any size. Each icon is laid out in a unit square (0..1, y up) and drawn
// in the largest square centred in the image's rectangle: in the image's tint,
// with a dark ink and a light accent for details.
//
//   switch  key  wire  button  hold  cover  tab  batteries  keypad  clock
//   meter  pin  screw  crate; lock  play  check (level buttons), globe
//   (the language button)
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace fb {

enum class IconTone { Tint, Ink, Light };
enum class IconShapeKind { Box, Disc, Ring, Triangle, Stroke };

struct IconShape {
    IconShapeKind kind;
    // Box: corners (a, b) and (c, d). Disc and ring: centre (a, b), radius c;
    // a ring's inner radius is d. Triangle: corners (a, b), (c, d), (e, f).
    // Stroke: a bar of width e from (a, b) to (c, d). Triangles and strokes
    // have soft edges, so slanted sides are drawn smooth.
    float a, b, c, d;
    IconTone tone;
    float e = 0, f = 0;
};

// The shapes of an icon, back to front; empty for a name that is not an icon.
const std::vector<IconShape>& IconShapes(std::string_view name);

}  // namespace fb
