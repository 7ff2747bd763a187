#include "platform/gl/sprite_icons.h"

#include <map>
#include <string>

namespace fb {

namespace {

using K = IconShapeKind;
using T = IconTone;

IconShape Box(float x0, float y0, float x1, float y1, T tone = T::Tint) {
    return {K::Box, x0, y0, x1, y1, tone};
}
IconShape Disc(float x, float y, float r, T tone = T::Tint) {
    return {K::Disc, x, y, r, 0, tone};
}
IconShape Ring(float x, float y, float r, float inner, T tone = T::Tint) {
    return {K::Ring, x, y, r, inner, tone};
}
IconShape Triangle(float x0, float y0, float x1, float y1, float x2, float y2, T tone = T::Tint) {
    return {K::Triangle, x0, y0, x1, y1, tone, x2, y2};
}
IconShape Stroke(float x0, float y0, float x1, float y1, float width, T tone = T::Tint) {
    return {K::Stroke, x0, y0, x1, y1, tone, width};
}

const std::map<std::string, std::vector<IconShape>, std::less<>>& Icons() {
    static const std::map<std::string, std::vector<IconShape>, std::less<>> icons = {
        // A lever in its slot.
        {"switch", {Box(0.34f, 0.06f, 0.66f, 0.94f, T::Ink), Box(0.40f, 0.50f, 0.60f, 0.88f)}},
        // Bow, shaft and two teeth.
        {"key",
         {Ring(0.5f, 0.72f, 0.22f, 0.10f), Box(0.45f, 0.08f, 0.55f, 0.52f),
          Box(0.55f, 0.10f, 0.72f, 0.19f), Box(0.55f, 0.26f, 0.66f, 0.34f)}},
        // Two terminals and the wire between them.
        {"wire",
         {Box(0.06f, 0.36f, 0.22f, 0.64f, T::Light), Box(0.78f, 0.36f, 0.94f, 0.64f, T::Light),
          Box(0.20f, 0.44f, 0.80f, 0.56f)}},
        // A round cap in its ring, with a shine.
        {"button",
         {Disc(0.5f, 0.5f, 0.46f, T::Ink), Disc(0.5f, 0.5f, 0.34f),
          Disc(0.28f, 0.72f, 0.05f, T::Light)}},
        // A cap over a bar that fills while it is held.
        {"hold",
         {Disc(0.5f, 0.62f, 0.32f), Box(0.10f, 0.08f, 0.90f, 0.20f, T::Ink),
          Box(0.10f, 0.08f, 0.58f, 0.20f)}},
        // A cap under a lid lifted on its hinge.
        {"cover",
         {Disc(0.5f, 0.40f, 0.30f), Box(0.10f, 0.78f, 0.90f, 0.88f, T::Light),
          Box(0.08f, 0.70f, 0.20f, 0.92f, T::Ink)}},
        // A tab pulled out of its slot.
        {"tab", {Box(0.16f, 0.12f, 0.84f, 0.40f, T::Ink), Box(0.32f, 0.28f, 0.68f, 0.92f)}},
        // Three cells with their caps.
        {"batteries",
         {Box(0.08f, 0.12f, 0.30f, 0.76f), Box(0.39f, 0.12f, 0.61f, 0.76f),
          Box(0.70f, 0.12f, 0.92f, 0.76f), Box(0.14f, 0.76f, 0.24f, 0.86f, T::Light),
          Box(0.45f, 0.76f, 0.55f, 0.86f, T::Light), Box(0.76f, 0.76f, 0.86f, 0.86f, T::Light)}},
        // Nine keys.
        {"keypad",
         {Box(0.10f, 0.10f, 0.32f, 0.32f), Box(0.39f, 0.10f, 0.61f, 0.32f),
          Box(0.68f, 0.10f, 0.90f, 0.32f), Box(0.10f, 0.39f, 0.32f, 0.61f),
          Box(0.39f, 0.39f, 0.61f, 0.61f), Box(0.68f, 0.39f, 0.90f, 0.61f),
          Box(0.10f, 0.68f, 0.32f, 0.90f), Box(0.39f, 0.68f, 0.61f, 0.90f),
          Box(0.68f, 0.68f, 0.90f, 0.90f)}},
        // A dial with its hand.
        {"clock",
         {Ring(0.5f, 0.5f, 0.44f, 0.35f), Box(0.46f, 0.48f, 0.54f, 0.80f),
          Box(0.48f, 0.46f, 0.74f, 0.54f), Disc(0.5f, 0.5f, 0.07f)}},
        // A gauge, partly filled.
        {"meter", {Box(0.32f, 0.06f, 0.68f, 0.94f, T::Ink), Box(0.39f, 0.12f, 0.61f, 0.62f)}},
        // A ring on its pin.
        {"pin", {Box(0.06f, 0.45f, 0.58f, 0.55f, T::Light), Ring(0.74f, 0.5f, 0.20f, 0.10f)}},
        // A screw head with its cross.
        {"screw",
         {Disc(0.5f, 0.5f, 0.42f), Box(0.22f, 0.45f, 0.78f, 0.55f, T::Ink),
          Box(0.45f, 0.22f, 0.55f, 0.78f, T::Ink)}},
        // Level buttons: a padlock (locked), a triangle of steps (open), a tick (completed).
        {"lock",
         {Ring(0.5f, 0.62f, 0.22f, 0.13f), Box(0.20f, 0.08f, 0.80f, 0.56f),
          Box(0.45f, 0.22f, 0.55f, 0.40f, T::Light)}},
        {"play", {Triangle(0.30f, 0.10f, 0.84f, 0.50f, 0.30f, 0.90f)}},
        {"check",
         {Stroke(0.16f, 0.46f, 0.40f, 0.20f, 0.15f), Stroke(0.34f, 0.20f, 0.88f, 0.80f, 0.15f)}},
        // The language button: a globe, its rim, its axis and three parallels.
        {"globe",
         {Ring(0.5f, 0.5f, 0.44f, 0.36f), Box(0.46f, 0.08f, 0.54f, 0.92f),
          Box(0.08f, 0.46f, 0.92f, 0.54f), Box(0.16f, 0.69f, 0.84f, 0.75f),
          Box(0.16f, 0.25f, 0.84f, 0.31f)}},
        // The settings button: a wheel with eight teeth and a hole.
        {"gear",
         {Stroke(0.76f, 0.50f, 0.94f, 0.50f, 0.18f), Stroke(0.68f, 0.68f, 0.81f, 0.81f, 0.18f),
          Stroke(0.50f, 0.76f, 0.50f, 0.94f, 0.18f), Stroke(0.32f, 0.68f, 0.19f, 0.81f, 0.18f),
          Stroke(0.24f, 0.50f, 0.06f, 0.50f, 0.18f), Stroke(0.32f, 0.32f, 0.19f, 0.19f, 0.18f),
          Stroke(0.50f, 0.24f, 0.50f, 0.06f, 0.18f), Stroke(0.68f, 0.32f, 0.81f, 0.19f, 0.18f),
          Ring(0.5f, 0.5f, 0.32f, 0.13f)}},
        // A run made with an assist: a small four-pointed star.
        {"assist",
         {Triangle(0.5f, 0.96f, 0.38f, 0.5f, 0.62f, 0.5f),
          Triangle(0.5f, 0.04f, 0.38f, 0.5f, 0.62f, 0.5f),
          Triangle(0.04f, 0.5f, 0.5f, 0.38f, 0.5f, 0.62f),
          Triangle(0.96f, 0.5f, 0.5f, 0.38f, 0.5f, 0.62f)}},
        // A box, its lid and its lock.
        {"crate",
         {Box(0.12f, 0.10f, 0.88f, 0.66f), Box(0.06f, 0.66f, 0.94f, 0.82f, T::Light),
          Box(0.44f, 0.50f, 0.56f, 0.72f, T::Ink)}},
    };
    return icons;
}

}  // namespace

const std::vector<IconShape>& IconShapes(std::string_view name) {
    static const std::vector<IconShape> none;
    auto it = Icons().find(name);
    return it == Icons().end() ? none : it->second;
}

}  // namespace fb
