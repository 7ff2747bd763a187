/*
 * Sets the defaults of labels and names the fields of the drawn widgets for the describer. The
 * lists of UIText and UIImage hold only what those classes add; the shared fields are named by
 * UIGraphic alone.
 */
#include "engine/ui/graphic.h"

namespace fb {

FB_DEFINE_COMPONENT(UIGraphic)
FB_DEFINE_COMPONENT(UIText)
FB_DEFINE_COMPONENT(UIImage)

UIText::UIText() {
    // Both members belong to UIGraphic, so they are assigned after its own defaults have been set.
    color = {0.2f, 0.2f, 0.2f, 1};
    raycastTarget = false;  // labels let taps through to what is below
}

void UIGraphic::Describe(Describer<UIGraphic>& d) {
    d.Field("color", &UIGraphic::color);
    d.Field("raycastTarget", &UIGraphic::raycastTarget);
    d.Field("minTouchSize", &UIGraphic::minTouchSize);
}

void UIText::Describe(Describer<UIText>& d) {
    d.Field("text", &UIText::text);
    d.Field("fontSize", &UIText::fontSize);
    d.Field("minFontSize", &UIText::minFontSize);
    d.Field("alignment", &UIText::alignment);
    d.Field("wrap", &UIText::wrap);
}

void UIImage::Describe(Describer<UIImage>& d) {
    d.Field("sprite", &UIImage::sprite);
    d.Field("fillAmount", &UIImage::fillAmount);
    d.Field("fillMethod", &UIImage::fillMethod);
    d.Field("preserveAspect", &UIImage::preserveAspect);
}

}  // namespace fb
