/*
 * Steps a part through a row of child objects, one per tap, and lights a fuse animation that runs
 * at the pace of the countdown. OnCreate builds the row and sets the tap count from it; PullPart
 * then uses that count both as the taps left and to work out which state to hide or show. The fuse
 * component sits on the same object and only reads the part's moduleActive flag, polling it each
 * frame until the fuse is lit.
 */
#include "game/modules/removable_parts_scripts.h"

#include "engine/animation/animator.h"
#include "engine/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"
#include "game/modules/module_parts.h"
#include "game/settings/player_settings.h"

namespace fb {

FB_DEFINE_COMPONENT(RemovablePartsScripts)
FB_DEFINE_COMPONENT(FuseAnimationControl)

// ---- RemovablePartsScripts --------------------------------------------------------

void RemovablePartsScripts::Describe(Describer<RemovablePartsScripts>& d) {
    d.Field("partStates", &RemovablePartsScripts::partStates);
    d.Field("usedState", &RemovablePartsScripts::usedState);
    d.Field("pressParticles", &RemovablePartsScripts::pressParticles);
    d.State("partState", &RemovablePartsScripts::partState);
    d.State("numberOfTapsNeeded", &RemovablePartsScripts::numberOfTapsNeeded);
    d.State("imageColor", &RemovablePartsScripts::imageColor);
    d.Field("colorName", &RemovablePartsScripts::colorName);
    d.Field("popOut", &RemovablePartsScripts::popOut);
    d.Field("toyPart", &RemovablePartsScripts::toyPart);
    // Offered by name as well as through Interact; a call by name runs the tap without the base
    // class's Interact and without HideTip.
    d.Operation("PullPart", &RemovablePartsScripts::PullPart);
}

void RemovablePartsScripts::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = ModuleType::RemovablePart;
    SetInteractionArray({Owner().Handle()});

    if (!partStates)
        EmptyReference(*this, "RemovablePartsScripts.OnCreate", "partStates", "one tap solves it");
    // The child order is the tap order. With no children the count becomes 0, and the first
    // PullPart solves the part.
    partState = ChildrenOf(partStates);
    numberOfTapsNeeded = static_cast<int>(partState.size());
    for (size_t i = 0; i < partState.size(); ++i)
        partState[i]->SetActive(i == 0);

    // The colour has to be read before the dimming below, which derives the used look from it.
    if (MeshRenderer* first = RendererAt(*this, partState, 0, "RemovablePartsScripts", "partState"))
        imageColor = first->GetColor();
    if (!usedState) return;
    MeshRenderer* used = RendererOn(usedState);
    // The renderer may sit on usedState itself or on its first child; deeper children are not
    // searched.
    if (!used && usedState->ChildCount() > 0) used = RendererOn(usedState->Child(0));
    if (used)
        used->SetColor(DimColor(imageColor));
    else
        GetScene().log.Error("RemovablePartsScripts: usedState has no MeshRenderer to dim",
                             Owner().Path());
    if (auto* particles = pressParticles ? pressParticles->GetComponent<ParticleBurst>() : nullptr)
        particles->startColor = imageColor;
}

void RemovablePartsScripts::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    PullPart();
    HideTip();
}

// With three states the count starts at 3. The first tap hides state 3 - 3 = 0, lowers the count
// to 2 and shows state 3 - 2 = 1. The third tap hides state 2, brings the count to 0 and solves
// the part.
void RemovablePartsScripts::PullPart() {
    const int states = static_cast<int>(partState.size());
    // Skipped when there were no states to begin with, as there is nothing to hide.
    if (numberOfTapsNeeded > 0)
        ShowState(*this, partState, states - numberOfTapsNeeded, false,
                  "RemovablePartsScripts.PullPart");
    --numberOfTapsNeeded;
    if (BombGameManager* game = ControllerIfAny()) {
        if (popOut)
            game->PlayRemoveSound();
        else
            game->PlayButtonSound();
    }
    // Below 1 rather than equal to 0, because a part without states goes from 0 to -1 on its first
    // tap.
    if (numberOfTapsNeeded < 1) {
        ShowIfSet(usedState, true);
        CompletedModule();
        return;
    }
    ShowState(*this, partState, states - numberOfTapsNeeded, true,
              "RemovablePartsScripts.PullPart");
}

// ---- FuseAnimationControl ---------------------------------------------------------

void FuseAnimationControl::Describe(Describer<FuseAnimationControl>& d) {
    d.State("anim", &FuseAnimationControl::anim);
    d.State("moduleScript", &FuseAnimationControl::moduleScript);
    d.State("animSpeed", &FuseAnimationControl::animSpeed);
    d.State("active", &FuseAnimationControl::active);
}

void FuseAnimationControl::OnCreate() {
    // Both are looked up only here; OnFrame does not search again if one is missing.
    anim = Owner().GetComponent<Animator>();
    moduleScript = Owner().GetComponent<RemovablePartsScripts>();
}

void FuseAnimationControl::OnFrame() {
    if (active) return;
    if (!moduleScript || !anim) {
        if (!reported)
            GetScene().log.Error(std::string("FuseAnimationControl: no ") +
                                     (anim ? "RemovablePartsScripts" : "Animator") +
                                     " on this object; the fuse is not lit",
                                 Owner().Path());
        reported = true;
        return;
    }
    // Waiting is normal here, so nothing is logged.
    if (!moduleScript->moduleActive) return;
    BombGameManager* game = ControllerLink::Find();
    if (!game || game->levelTime <= 0) {
        // A countdown of no length would make the speed infinite.
        if (!reported)
            GetScene().log.Error("FuseAnimationControl: there is no countdown to burn over",
                                 Owner().Path());
        // Shares its flag with the check above, so one component logs at most one of the two
        // messages. Since active stays false, the fuse can still be lit in a later frame once a
        // countdown exists.
        reported = true;
        return;
    }
    // The fuse burns down with the countdown, also when the slower clock runs it.
    animSpeed = CountdownRate(GetScene()) / game->levelTime;
    // The speed is set before the trigger so the animation starts with it. At a rate of 1 and a
    // levelTime of 200 it is 0.005, which stretches a one-second clip to 200 seconds. It is worked
    // out once, so a later change of rate does not reach the fuse.
    anim->SetFloat("fuseSpeed", animSpeed);
    anim->SetTrigger("activateModule");
    active = true;
}

}  // namespace fb
