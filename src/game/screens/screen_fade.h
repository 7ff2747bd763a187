#pragma once
// ScreenFade: the change from one screen to another is softened instead of
// cut. When the set of shown `screens` changes (the menu, level selection and
// game cameras of the bomb game; the views of the wire-order game), `veil`
// (a full-screen image on a canvas above every other) covers the new screen
// in `color` at `startAlpha` and clears in `seconds`, quickly at first.
//
// The veil is only drawn: it takes no pointer, and the new screen is live
// from its first frame, so a tap during the change reaches what it lands on,
// exactly as it would without the veil. The check runs at the end of each
// frame, after every step that may switch screens, so the first frame of a
// new screen is already drawn veiled. A scene that starts (a scene switch
// included) opens veiled too.
#include <vector>

#include "engine/component.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "engine/ui/graphic.h"

namespace fb {

class ScreenFade : public Component {
    FB_COMPONENT(ScreenFade, Component)
public:
    std::vector<ObjectRef> screens;
    Ref<UIImage> veil;
    Color color{0.08f, 0.1f, 0.15f, 1};
    float startAlpha = 0.7f;
    float seconds = 0.3f;
    float age = 0;  // seconds since the last change
    int shown = 0;  // one bit per entry of `screens` (the first 31): shown in the hierarchy
    static void Describe(Describer<ScreenFade>& d);

    // The veil's alpha `time` seconds after a change.
    float AlphaAt(float time) const;

protected:
    void OnEnable() override;

private:
    Routine Watch();
    int Shown() const;
    void ShowVeil();
};

}  // namespace fb
