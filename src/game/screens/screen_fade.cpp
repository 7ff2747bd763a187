/*
 * Lays a veil over the view whenever the set of visible screens changes, and fades it out.
 * OnEnable records the current set and starts Watch, which compares a fresh set with `shown` at
 * the end of each frame and either restarts `age` or advances it. ShowVeil turns that age into the
 * veil's alpha.
 */
#include "game/screens/screen_fade.h"

#include <algorithm>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(ScreenFade)

void ScreenFade::Describe(Describer<ScreenFade>& d) {
    d.Field("screens", &ScreenFade::screens);
    d.Field("veil", &ScreenFade::veil);
    d.Field("color", &ScreenFade::color);
    d.Field("startAlpha", &ScreenFade::startAlpha);
    d.Field("seconds", &ScreenFade::seconds);
    d.State("age", &ScreenFade::age);
    d.State("shown", &ScreenFade::shown);
}

float ScreenFade::AlphaAt(float time) const {
    // Testing `seconds` first turns the fade off for zero or less and keeps the division below
    // from dividing by zero.
    if (seconds <= 0 || time >= seconds) return 0;
    // With startAlpha 0.7 and seconds 0.3, time 0.15 leaves 0.5, and 0.7 * 0.5 * 0.5 gives 0.175.
    const float left = 1 - std::max(0.0f, time) / seconds;
    return std::clamp(startAlpha, 0.0f, 1.0f) * left * left;
}

int ScreenFade::Shown() const {
    int bits = 0;
    // Stopping at 31 entries keeps the shift clear of the sign bit of a 32-bit int.
    const size_t n = std::min<size_t>(screens.size(), 31);
    for (size_t i = 0; i < n; ++i)
        if (screens[i] && screens[i]->ActiveInHierarchy()) bits |= 1 << i;
    return bits;
}

void ScreenFade::OnEnable() {
    if (!veil) {
        EmptyReference(*this, "ScreenFade.OnEnable", "veil", "screens change without a fade");
        return;
    }
    veil->raycastTarget = false;  // a veil never takes a tap meant for the screen under it
    shown = Shown();
    age = 0;  // the scene opens veiled
    ShowVeil();
    StartRoutine(Watch());
}

void ScreenFade::ShowVeil() {
    const float alpha = AlphaAt(age);
    // The fade's alpha replaces the one in `color`, so only the red, green and blue configured
    // there matter.
    Color c = color;
    c.a = alpha;
    veil->color = c;
    // Hidden once clear, so a settled screen is drawn and measured without it.
    if (veil->Owner().ActiveSelf() != (alpha > 0)) veil->Owner().SetActive(alpha > 0);
}

Routine ScreenFade::Watch() {
    for (;;) {
        co_await EndOfFrame{};
        if (!veil) co_return;
        const int now = Shown();
        if (now != shown) {
            shown = now;
            age = 0;
        } else {
            // Unscaled time lets the veil clear even while game time is slowed or stopped.
            age += GetScene().time.unscaledDeltaTime;
        }
        ShowVeil();
    }
}

}  // namespace fb
