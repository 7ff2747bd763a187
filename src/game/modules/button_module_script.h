#pragma once
// A button on the bomb, of two kinds:
//   tap button  (Button): one press per visual part state, solved by the last
//               press; with `covered`, one extra first press opens its cover.
//   hold button (HoldButton, `haveToHold`): pressed and held longer than
//               `timeToHold`, then released over the button; released too
//               early it fails, and the game is lost. While held a bar fills,
//               a text counts the seconds ("OK" once reached) and a hum rises.
// The tap button recognises taps like every module; the hold button tracks
// the press itself, every frame, and never goes through Tap or Interact.
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "game/modules/module_class.h"

namespace fb {

class ButtonModuleScript : public ModuleClass {
    FB_COMPONENT(ButtonModuleScript, ModuleClass)
public:
    ObjectRef partStates;                  // parent of the press states, in order
    ObjectRef usedState;                   // optional: the pressed look, while held and once solved
    ObjectRef pressParticles;              // particle effect tinted with the button's colour
    ObjectRef completionEffect;            // optional: shown 0.5 s when a hold reaches timeToHold
    Ref<MeshRenderer> holdProgressionBar;  // "_Cutoff" of its material fills it
    std::vector<ObjectRef> partState;      // the children of partStates
    int numberOfTapsNeeded = 1;            // presses still needed
    Color imageColor{1, 1, 1, 1};          // the button's colour, read when created
    std::string colorName;                 // nothing reads it
    bool haveToHold = false;
    float timeToHold = 2;  // seconds a hold must last (strictly longer)
    float holdingTime = 0;
    float timeVariant = 1;         // nothing reads it
    bool holdedCorrectly = false;  // a hold once lasted long enough; never cleared
    bool hasTouched = false;       // nothing reads or writes it
    bool ready = false;            // the display has shown "OK"; never cleared
    bool covered = false;          // a cover that the first press opens
    bool latched = false;          // tap to hold: a tap started a hold that a second tap ends
    Ref<Animator> coverAnimator;   // takes the trigger "Open"
    Ref<TextMesh> holdingTimeTxt;  // the seconds held, one decimal
    std::vector<ObjectRef>
        materialsToChangeColor;        // 0 gives the colour, 1 shows pressed/holding/used
    Ref<AudioSource> holdButtonAudio;  // the hum while held
    static void Describe(Describer<ButtonModuleScript>& d);

    // Tap button: vibration, one press, the tip cleared.
    void Interact(Object* interactObject) override;
    // One press (see the header comment): fails an unearned hold, opens the
    // cover, or steps to the next part state; the last one solves the button.
    void Use();
    // Shows completionEffect for 0.5 s of game time.
    Routine PlayCompletionEffect();

    // The cap's colour and letter; a tap button's presses left, the cover's included.
    ModuleLook Look() override { return ColouredLook(imageColor); }
    int TapsInAll() const override;
    int TapsStillNeeded() const override;

    static constexpr float kDimFactor = 0.2f;
    // Magenta at 0.6, alpha included: the colour of a button being held.
    static constexpr Color kHoldingColor{0.6f, 0, 0.6f, 0.6f};
    // The bar's "_Cutoff" at the very start of a hold: just above 0 (the
    // single-precision value that the bar's material has always used).
    static constexpr float kBarStartCutoff = 0.00010001659393310547f;

protected:
    void OnCreate() override;  // kind, interactable, part states, colours
    void OnFrame() override;   // tap button: the base step; hold button: the hold check

private:
    void HoldCheck();
    void LatchCheck();  // the tap-to-hold assist's hold check
    void HoldingFeedback(bool holding);
    void UpdateHoldDisplay();
    void SetPressedColor(Color c);  // materialsToChangeColor entry 1
    void SetCutoff(float value);    // the bar's "_Cutoff"
    void SetHoldText(const std::string& text);
    int ShownStateIndex() const;  // the state a press would hide now
    bool startedCovered = false;  // the cover's press counts among the taps in all
};

}  // namespace fb
