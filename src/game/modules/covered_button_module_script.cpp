/*
 * Runs a button through two steps held in one flag, isCovered. Each Interact makes one call to
 * Use, which either clears the flag and opens the cover, or swaps the two button objects and
 * completes the module. Use is also registered as an operation of its own; called that way, it
 * skips the base Interact and HideTip.
 */
#include "game/modules/covered_button_module_script.h"

#include "engine/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_parts.h"

namespace fb {

FB_DEFINE_COMPONENT(CoveredButtonModuleScript)

void CoveredButtonModuleScript::Describe(Describer<CoveredButtonModuleScript>& d) {
    d.Field("buttonUp", &CoveredButtonModuleScript::buttonUp);
    d.Field("buttonPressed", &CoveredButtonModuleScript::buttonPressed);
    d.Field("pressParticles", &CoveredButtonModuleScript::pressParticles);
    d.Field("instructionsName", &CoveredButtonModuleScript::instructionsName);
    d.Field("isCovered", &CoveredButtonModuleScript::isCovered);
    d.Field("coverAnimator", &CoveredButtonModuleScript::coverAnimator);
    d.Field("materialsToChangeColor", &CoveredButtonModuleScript::materialsToChangeColor);
    d.Operation("Use", &CoveredButtonModuleScript::Use);
}

void CoveredButtonModuleScript::OnCreate() {
    ModuleClass::OnCreate();
    MeshRenderer* base = RendererAt(*this, materialsToChangeColor, 0, "CoveredButtonModuleScript",
                                    "materialsToChangeColor");
    MeshRenderer* pressed = RendererAt(*this, materialsToChangeColor, 1,
                                       "CoveredButtonModuleScript", "materialsToChangeColor");
    // Alpha too: the pressed button is a dark, see-through version of it.
    if (base && pressed) pressed->SetColor(Scaled(base->GetColor(), 0.2f));
    // Sets both looks at creation, whatever visibility the objects were given before.
    ShowIfSet(buttonUp, true);
    ShowIfSet(buttonPressed, false);
    moduleType = ModuleType::CoveredButton;
    SetInteractionArray({Owner().Handle()});
}

void CoveredButtonModuleScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    Use();
    HideTip();
}

void CoveredButtonModuleScript::Use() {
    if (isCovered) {
        // Cleared before the animator is looked at, so a missing animator costs only the animation
        // and the next tap still reaches the button.
        isCovered = false;
        if (coverAnimator)
            coverAnimator->SetTrigger("Open");
        else
            EmptyReference(*this, "CoveredButtonModuleScript.Use", "coverAnimator");
        // Without this return a single tap would open the cover and solve the module at once.
        return;
    }
    // One report per press: when both objects are missing, only buttonUp is named. The press goes
    // on and solves the module either way.
    if (!buttonUp || !buttonPressed)
        EmptyReference(*this, "CoveredButtonModuleScript.Use",
                       buttonUp ? "buttonPressed" : "buttonUp");
    ShowIfSet(buttonUp, false);
    ShowIfSet(buttonPressed, true);
    if (BombGameManager* game = ControllerIfAny()) game->PlayRemoveSound();
    CompletedModule();
}

// Reads the cap's colour from its renderer at each call, so a later change of colour shows up
// here. An empty list or a cap without a renderer gives a default ModuleLook.
ModuleLook CoveredButtonModuleScript::Look() {
    MeshRenderer* cap =
        materialsToChangeColor.empty() ? nullptr : RendererOn(materialsToChangeColor[0]);
    return cap ? ColouredLook(cap->GetColor()) : ModuleLook{};
}

}  // namespace fb
