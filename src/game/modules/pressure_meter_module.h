#pragma once
// A meter with a push button. While the button is held a bar fills at one
// second per second, and drains at the same rate once it is let go; when the
// fill reaches totalHoldingTime the meter is solved and its indicator turns
// green. Pressing the button out of turn reports the meter solved at once,
// which the controller takes as a wrong move. The bomb does not turn while the
// button is held. With the tap-to-hold assist a tap on the button holds it
// and the next tap lets go (no finger stays down, so the bomb may turn).
#include <string>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/render/text_mesh.h"
#include "engine/routine.h"
#include "game/modules/button_press.h"
#include "game/modules/module_class.h"

namespace fb {

class PressureMeterModule : public ModuleClass {
    FB_COMPONENT(PressureMeterModule, ModuleClass)
public:
    std::string pressureLabel;  // the instruction step shows it upper-cased
    Ref<TextMesh> labelText;    // text on the meter; the game does not write it
    ObjectRef fillBar;
    Ref<Animator> fillBarAnimator;            // plays the fill animation
    Ref<AnimationClip> fillBarAnimationClip;  // its name and length are used
    ObjectRef completeIndicator;              // has a renderer: grey until solved, then green
    Ref<ButtonPress> button;                  // the push button's two looks
    float totalHoldingTime = 3;               // seconds of fill needed
    float fillBarOriginalSize = 1;            // the bar's local y scale at creation
    float fillBarOriginalPosition = 1;        // the bar's local y position at creation
    float holdingTime = 0;                    // accumulated fill, 0 to totalHoldingTime
    bool filling = false;                     // the fill routine is running
    bool latched = false;  // tap to hold: a tap holds the button until the next tap
    static void Describe(Describer<PressureMeterModule>& d);

    std::string GetLabel() override { return pressureLabel; }
    // Releases the bomb, sounds, turns the indicator green, then reports.
    void CompletedModule() override;

    // The fill routine: once per frame, `increase` fills, otherwise drains.
    Routine FillBar(bool increase);
    // Shows the fill animation at `fillTime` seconds of fill.
    void SetAnimation(float fillTime);

protected:
    void OnCreate() override;  // moduleType PressureMeter, the bar's size, a grey indicator
    void OnFrame() override;   // activation, then the press check while active

private:
    void CheckPress();                 // the gesture check, once per frame
    void CheckLatch();                 // the same with the tap-to-hold assist
    void PressStart();                 // in turn: hold on; out of turn: reported at once
    void HoldingButton(bool holding);  // hold on / hold off
    bool OnButton(Vec2 screenPoint);   // the nearest hit there is the button
    void SetIndicatorColor(Color color);
    std::string ConfigurationProblem() const;  // content check: totalHoldingTime above 0

    bool reportedNoAnimation = false;
};

}  // namespace fb
