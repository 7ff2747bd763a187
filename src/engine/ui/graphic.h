#pragma once
// Drawn UI widgets: text labels and images. They are data; the backend draws
// them from the list CollectUIDrawList() builds. A widget fills its object's
// rectangle (see canvas.h).
#include <span>
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/text_anchor.h"
#include "engine/ui/fill_method.h"

namespace fb {

// Base of drawn widgets: a colour and whether the widget catches the pointer.
class UIGraphic : public Component {
    FB_COMPONENT(UIGraphic, Component)
public:
    Color color;
    bool raycastTarget = true;  // false: pointer events pass through it
    // Reference units: the area that takes the pointer is the drawn rectangle
    // grown about its centre to at least this size, so that a small control is
    // still big enough for a finger. 0: the drawn rectangle.
    Vec2 minTouchSize{0, 0};
    static void Describe(Describer<UIGraphic>& d);
};

class UIText : public UIGraphic {
    FB_COMPONENT(UIText, UIGraphic)
public:
    UIText();
    std::string text;
    float fontSize = 40;  // reference units; pixels = fontSize x canvas scale
    // Reference units: a text too long for its rectangle shrinks down to this
    // before it wraps (text_fit.h); 0 is kDefaultMinFontFraction of fontSize.
    float minFontSize = 0;
    TextAnchor alignment = TextAnchor::UpperLeft;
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
