/*
 * Keeps an hour number and the rotation of a hand in step: AddHour and SetSpecificHour change
 * hourPosition together with a TurnHand call, and the hour is never read back from the hand.
 * OnCreate draws the target, places the hand and hands both buttons to the base class. From then
 * on Interact either advances the hour or judges it against desiredHour, ending in CompletedModule
 * or FailedModule.
 */
#include "game/modules/clock_script.h"

#include "engine/errors.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_burst.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

FB_DEFINE_COMPONENT(ClockScript)

void ClockScript::Describe(Describer<ClockScript>& d) {
    d.State("hourPosition", &ClockScript::hourPosition);
    d.State("desiredHour", &ClockScript::desiredHour);
    d.Field("hourPointer", &ClockScript::hourPointer);
    d.Field("hourChangeButton", &ClockScript::hourChangeButton);
    d.Field("confirmButton", &ClockScript::confirmButton);
    d.Field("buttonUsedState", &ClockScript::buttonUsedState);
    d.Field("materialsToChangeColor", &ClockScript::materialsToChangeColor);
    d.Field("pressParticles", &ClockScript::pressParticles);
    d.Operation("AddHour", &ClockScript::AddHour);
}

void ClockScript::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = ModuleType::Clock;
    // Both from 1 to 11, drawn independently: the start may already be the target.
    desiredHour = GetScene().random.Range(1, 12);
    // The hand never starts at 12; only AddHour can bring it there.
    SetSpecificHour(GetScene().random.Range(1, 12));
    SetInteractionArray({hourChangeButton, confirmButton});
    TintButton();
}

void ClockScript::Interact(Object* interactObject) {
    ModuleClass::Interact(interactObject);
    if (!interactObject) return;
    // Anything but the confirm button counts as the hour button. Past this test confirmButton
    // equals the non-null interactObject, so it is used below without a check of its own.
    if (interactObject != confirmButton.Get()) {
        AddHour();  // silent: only confirm sounds
        return;
    }
    if (hourPosition == desiredHour) {
        confirmButton->SetActive(false);
        if (buttonUsedState) buttonUsedState->SetActive(true);
        CompletedModule();
    } else {
        FailedModule();
    }
    // Sounds for a right and a wrong hour alike; without a controller only the sound is lost.
    if (BombGameManager* game = ControllerIfAny()) game->PlayButtonSound();
}

void ClockScript::AddHour() {
    // 11 + 1 gives 12, which stays; 12 + 1 gives 13, which becomes 1. The hand needs no such wrap,
    // since twelve turns of 30 degrees bring it full circle.
    hourPosition = hourPosition + 1 == 13 ? 1 : hourPosition + 1;
    TurnHand(1);
}

void ClockScript::SetSpecificHour(int hour) {
    // TurnHand adds to the rotation already there, so the hand has to go back to 12 first. Hour 4
    // then ends at 120 degrees, wherever the hand stood before.
    if (hourPointer) hourPointer->transform.localRotation = Quat(1, 0, 0, 0);
    TurnHand(hour);
    hourPosition = hour;
}

void ClockScript::TurnHand(int hours) {
    // Both callers update hourPosition even when there is no hand, so the module can still be
    // solved by counting taps.
    if (!hourPointer) {
        EmptyReference(*this, "ClockScript.TurnHand", "hourPointer", "the hand cannot turn");
        return;
    }
    Quat& rotation = hourPointer->transform.localRotation;
    for (int i = 0; i < hours; ++i)
        rotation = rotation * AngleAxis(kDegreesPerHour, Vec3(0, 1, 0));
}

void ClockScript::TintButton() {
    MeshRenderer* source = !materialsToChangeColor.empty() && materialsToChangeColor[0]
                               ? materialsToChangeColor[0]->GetComponent<MeshRenderer>()
                               : nullptr;
    if (!source) {
        GetScene().log.Error(
            "ClockScript: materialsToChangeColor entry 0 has no MeshRenderer to take the button "
            "colour from",
            Owner().Path());
        return;
    }
    const Color color = source->GetColor();
    if (!buttonUsedState) return;
    MeshRenderer* used = materialsToChangeColor.size() > 1 && materialsToChangeColor[1]
                             ? materialsToChangeColor[1]->GetComponent<MeshRenderer>()
                             : nullptr;
    // The used look is the button colour at a fifth of its brightness, but opaque: (1, 0.5, 0)
    // becomes (0.2, 0.1, 0) with alpha 1.
    if (used)
        used->SetColor(Color{color.r * 0.2f, color.g * 0.2f, color.b * 0.2f, 1});
    else
        GetScene().log.Error("ClockScript: materialsToChangeColor entry 1 has no MeshRenderer",
                             Owner().Path());
    ParticleBurst* particles =
        pressParticles ? pressParticles->GetComponent<ParticleBurst>() : nullptr;
    if (particles)
        particles->startColor = color;
    else
        GetScene().log.Error("ClockScript: pressParticles has no ParticleBurst", Owner().Path());
}

}  // namespace fb
