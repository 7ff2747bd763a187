#include "game/feedback/ui_feedback.h"

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/feedback/haptic.h"

namespace fb {

FB_DEFINE_COMPONENT(UIFeedback)

void UIFeedback::Describe(Describer<UIFeedback>& d) {
    d.Field("source", &UIFeedback::source);
    d.Field("click", &UIFeedback::click);
    d.Field("refused", &UIFeedback::refused);
    d.Field("vibrationMilliseconds", &UIFeedback::vibrationMilliseconds, 0,
            ranges::kMaxMilliseconds);
    d.Field("refusedVibrationMilliseconds", &UIFeedback::refusedVibrationMilliseconds, 0,
            ranges::kMaxMilliseconds);
}

void UIFeedback::OnEnable() {
    GetScene().onControlTapped = Hook{Ref<UIFeedback>(this)};
}

void UIFeedback::OnDisable() {
    // Another feedback may have taken the hook since; leave that one in place.
    auto& hook = GetScene().onControlTapped;
    if (const Hook* mine = hook.target<Hook>(); mine && mine->self.Get() == this) hook = nullptr;
}

void UIFeedback::Answer(Object&, bool taken) {
    // Felt even when the sound cannot play: the vibration goes first.
    Haptic::Vibrate(taken ? vibrationMilliseconds : refusedVibrationMilliseconds);
    if (!source) return EmptyReference(*this, "UIFeedback.Answer", "source");
    source->PlayOneShot(taken ? click : refused, 1);
}

}  // namespace fb
