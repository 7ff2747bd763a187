#pragma once
// Drawn UI widgets: text labels and images. They are data; the backend draws
// them from the list CollectUIDrawList() builds. A widget fills its object's
// rectangle (see canvas.h).
#include <span>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace fb {

// Where text sits inside its rectangle.
enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
inline std::span<const EnumEntry<TextAlignment>> EnumEntries(TextAlignment) {
    using A = TextAlignment;
    static const EnumEntry<A> entries[] = {
        {"UpperLeft", A::UpperLeft},       {"UpperCenter", A::UpperCenter},
        {"UpperRight", A::UpperRight},     {"MiddleLeft", A::MiddleLeft},
        {"MiddleCenter", A::MiddleCenter}, {"MiddleRight", A::MiddleRight},
        {"LowerLeft", A::LowerLeft},       {"LowerCenter", A::LowerCenter},
        {"LowerRight", A::LowerRight},
    };
    return entries;
}

// How much of an image is drawn, by fillAmount.
//   Horizontal: from the left edge; Vertical: from the bottom edge;
//   Radial360: a pie slice from the top, clockwise.
enum class FillMethod { None, Horizontal, Vertical, Radial360 };
inline std::span<const EnumEntry<FillMethod>> EnumEntries(FillMethod) {
    static const EnumEntry<FillMethod> entries[] = {
        {"None", FillMethod::None},
        {"Horizontal", FillMethod::Horizontal},
        {"Vertical", FillMethod::Vertical},
        {"Radial360", FillMethod::Radial360},
    };
    return entries;
}

// Base of drawn widgets: a colour and whether the widget catches the pointer.
class UIGraphic : public Component {
    FB_COMPONENT(UIGraphic, Component)
public:
    Color color;
    bool raycastTarget = true;                      // false: pointer events pass through it
    static void Describe(Describer<UIGraphic>& d);  // color, raycastTarget
};

class UIText : public UIGraphic {
    FB_COMPONENT(UIText, UIGraphic)
public:
    UIText();
    std::string text;
    float fontSize = 40;  // reference units; pixels = fontSize x canvas scale
    TextAlignment alignment = TextAlignment::UpperLeft;
    bool wrap = true;  // break lines at the rectangle's width
    static void Describe(Describer<UIText>& d);
};

class UIImage : public UIGraphic {
    FB_COMPONENT(UIImage, UIGraphic)
public:
    std::string sprite;    // sprite name; empty: a plain rectangle of the tint
    float fillAmount = 1;  // 0..1 of the image drawn, by fillMethod
    FillMethod fillMethod = FillMethod::None;
    bool preserveAspect = false;  // fit the sprite inside the rectangle unstretched
    static void Describe(Describer<UIImage>& d);
};

}  // namespace fb
