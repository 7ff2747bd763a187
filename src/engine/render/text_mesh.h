#pragma once
// 3D text labels, drawn in the object's local xy plane facing -z (readable from
// a camera at -z looking along +z), x to the right and y up.
#include <span>
#include <string>

#include "engine/animation/animated_color_target.h"
#include "engine/component.h"
#include "engine/reflect.h"
#include "engine/text_anchor.h"

namespace fb {

// How lines of different widths line up inside the text's box.
enum class TextAlignment { Left, Center, Right };

inline std::span<const EnumEntry<TextAlignment>> EnumEntries(TextAlignment) {
    static const EnumEntry<TextAlignment> entries[] = {{"Left", TextAlignment::Left},
                                                       {"Center", TextAlignment::Center},
                                                       {"Right", TextAlignment::Right}};
    return entries;
}

// The text is UTF-8; "\n" starts a new line. One em (the font's size, and the
// distance between lines) is `characterSize` world units before the object's
// scale. The box is as wide as the widest line and as tall as the lines; the
// renderer measures it with its font. With a `maxWidth`, a text whose widest
// line is wider shrinks until it fits (a translation longer than the word its
// button was made for stays on the button).
class TextMesh : public Component, public AnimatedColorTarget {
    FB_COMPONENT(TextMesh, Component)
public:
    std::string text;
    Color color;
    float characterSize = 0.1f;  // world units per em
    TextAnchor anchor = TextAnchor::MiddleCenter;
    TextAlignment alignment = TextAlignment::Left;
    float maxWidth = 0;  // world units before scale; 0: as wide as the text is
    static void Describe(Describer<TextMesh>& d);

    void SetAnimatedColor(Color c) override { color = c; }
    void SetAnimatedOpacity(float alpha) override { color.a = alpha; }
};

}  // namespace fb
