#pragma once
// UIFeedback: the one answer every control of the game gives to a tap. While
// it is enabled it takes the scene's control hook (Scene::onControlTapped),
// which UI buttons, the menu's press buttons, the tool buttons and the
// windows closed by a tap report to: a tap a control takes plays `click` and
// vibrates for `vibrationMilliseconds`; a tap on a control that takes no
// presses now (a locked level) plays `refused` and vibrates for
// `refusedVibrationMilliseconds`, so the player feels that the tap arrived
// and was turned down. One per scene; each game's scene has its own.
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/reflect.h"

namespace fb {

class Object;

class UIFeedback : public Component {
    FB_COMPONENT(UIFeedback, Component)
public:
    Ref<AudioSource> source;  // plays both clips as one-shots
    AudioClip click = "uiClick";
    AudioClip refused = "uiLocked";
    int vibrationMilliseconds = 100;  // the game's short vibration, as on a module
    int refusedVibrationMilliseconds = 40;
    static void Describe(Describer<UIFeedback>& d);

    // The answer to one tap on `control`.
    void Answer(Object& control, bool taken);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    // The scene's hook while this component holds it.
    struct Hook {
        Ref<UIFeedback> self;
        void operator()(Object& control, bool taken) const {
            if (self) self->Answer(control, taken);
        }
    };
};

}  // namespace fb
