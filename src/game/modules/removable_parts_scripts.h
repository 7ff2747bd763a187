#pragma once
// A part pulled or pressed through a row of visual states, one tap per state;
// the last tap solves it. The instruction list shows it as a toy part or as a
// coloured button tinted with its colour. Any tool works.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/component.h"
#include "engine/math.h"
#include "game/modules/module_class.h"

namespace fb {

class RemovablePartsScripts : public ModuleClass {
    FB_COMPONENT(RemovablePartsScripts, ModuleClass)
public:
    ObjectRef partStates;              // parent of the states, in order
    ObjectRef usedState;               // optional: shown once solved
    ObjectRef pressParticles;          // particle effect tinted with the part's colour
    std::vector<ObjectRef> partState;  // the children of partStates
    int numberOfTapsNeeded = 1;        // taps still needed
    Color imageColor{1, 1, 1, 1};      // the colour of the first state, read when created
    std::string colorName;             // nothing reads it
    bool popOut = false;               // the remove sound instead of the button sound
    bool toyPart = false;              // a toy-part step instead of a coloured-button step
    static void Describe(Describer<RemovablePartsScripts>& d);

    // Vibration, then PullPart, then the tip cleared.
    void Interact(Object* interactObject) override;
    // Steps to the next state with a sound; the last one shows usedState and solves.
    void PullPart();

    // The part's colour (a fuse's plug too); one tap per state.
    ModuleLook Look() override { return ColouredLook(imageColor); }
    int TapsInAll() const override { return std::max(static_cast<int>(partState.size()), 1); }
    int TapsStillNeeded() const override { return completed ? 0 : std::max(numberOfTapsNeeded, 1); }

protected:
    void OnCreate() override;  // kind, interactable, states, colours
};

// Starts a fuse animation on a removable part when the part's module first
// becomes active, at a speed that makes a one-second clip last the whole
// countdown. Never stopped or restarted.
class FuseAnimationControl : public Component {
    FB_COMPONENT(FuseAnimationControl, Component)
public:
    Ref<Animator> anim;                       // the animator on the same object
    Ref<RemovablePartsScripts> moduleScript;  // the part on the same object
    float animSpeed = 0;                      // 1 / the countdown's length
    bool active = false;                      // the fuse has been lit
    static void Describe(Describer<FuseAnimationControl>& d);

protected:
    void OnCreate() override;  // finds the animator and the part beside it
    void OnFrame() override;   // lights the fuse once the part is active

private:
    bool reported = false;  // a missing piece is reported once, not every frame
};

}  // namespace fb
