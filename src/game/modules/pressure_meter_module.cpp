#include "game/modules/pressure_meter_module.h"

#include "engine/errors.h"
#include "engine/number_text.h"
#include "engine/physics/physics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/scene.h"
#include "game/content_ranges.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/module_close_up.h"
#include "game/modules/gesture_activation.h"
#include "game/settings/player_settings.h"

namespace fb {

FB_DEFINE_COMPONENT(PressureMeterModule)

namespace {

const Color kIndicatorIdle{0.5f, 0.5f, 0.5f, 1};
const Color kIndicatorSolved{0, 1, 0, 1};

}  // namespace

void PressureMeterModule::Describe(Describer<PressureMeterModule>& d) {
    d.Field("pressureLabel", &PressureMeterModule::pressureLabel);
    d.Field("labelText", &PressureMeterModule::labelText);
    d.Field("fillBar", &PressureMeterModule::fillBar);
    d.Field("fillBarAnimator", &PressureMeterModule::fillBarAnimator);
    d.Field("fillBarAnimationClip", &PressureMeterModule::fillBarAnimationClip);
    d.Field("completeIndicator", &PressureMeterModule::completeIndicator);
    d.Field("button", &PressureMeterModule::button);
    d.Field("totalHoldingTime", &PressureMeterModule::totalHoldingTime, 0.0f,
            ranges::kMaxShortSeconds);
    d.State("fillBarOriginalSize", &PressureMeterModule::fillBarOriginalSize);
    d.State("fillBarOriginalPosition", &PressureMeterModule::fillBarOriginalPosition);
    d.State("holdingTime", &PressureMeterModule::holdingTime);
    d.State("filling", &PressureMeterModule::filling);
    d.State("latched", &PressureMeterModule::latched);
    d.Check(&PressureMeterModule::ConfigurationProblem);
}

std::string PressureMeterModule::ConfigurationProblem() const {
    // The fill is divided by it: zero would never let the bar show a fill.
    if (totalHoldingTime > 0) return "";
    return "totalHoldingTime is " + ShortestDecimal(totalHoldingTime) +  // -1, not -1.000000
           ", expected more than 0 seconds";
}

void PressureMeterModule::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = ModuleType::PressureMeter;
    if (fillBar) {
        fillBarOriginalSize = fillBar->transform.localScale.y;
        fillBarOriginalPosition = fillBar->transform.localPosition.y;
    } else {
        EmptyReference(*this, "PressureMeterModule.OnCreate", "fillBar");
    }
    SetIndicatorColor(kIndicatorIdle);
    SetAnimation(0);
}

void PressureMeterModule::OnFrame() {
    if (GestureModuleStep(*this)) CheckPress();
}

void PressureMeterModule::CheckPress() {
    Scene& scene = GetScene();
    if (HoldsLatch(scene)) return CheckLatch();
    // The assist was switched off while the button was tapped down: let go.
    if (latched) {
        latched = touchstarted = false;
        HoldingButton(false);
    }
    const Input& in = scene.input;
    if (in.TouchCount() > 0) {
        const Touch& touch = in.touches[0];  // only the first finger counts
        // Sliding off the button onto something else lets go of it; sliding
        // into empty space does not.
        if (touchstarted) {
            RaycastHit hit = RaycastFromMainCamera(scene, touch.position);
            if (hit && (!button || hit.object != &button->Owner())) {
                touchstarted = false;
                HoldingButton(false);
            }
        }
        if (touch.phase == TouchPhase::Began && OnButton(touch.position)) PressStart();
        // A finger the system takes away lets go as a lifted one does.
        if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
            HoldingButton(false);
            touchstarted = false;
        }
    }
    // The mouse is read as well, touches or not.
    if (in.mouseWentDown && OnButton(in.mousePosition)) PressStart();
    if (in.mouseWentUp) HoldingButton(false);
}

// A press that begins on the button (the first finger, or the mouse) toggles
// it: down on the first, up on the next. Lifting a finger changes nothing.
void PressureMeterModule::CheckLatch() {
    const Input& in = GetScene().input;
    bool pressed = false;
    Vec2 at;
    if (in.TouchCount() > 0 && in.touches[0].phase == TouchPhase::Began)
        pressed = true, at = in.touches[0].position;
    else if (in.mouseWentDown)
        pressed = true, at = in.mousePosition;
    if (!pressed || !OnButton(at)) return;
    if (!latched) {
        PressStart();
        latched = touchstarted;  // an out-of-turn press is reported, not held
        return;
    }
    latched = touchstarted = false;
    HoldingButton(false);
}

void PressureMeterModule::PressStart() {
    BombGameManager* gm = Controller("PressureMeterModule.PressStart");
    if (!gm) return;
    if (gm->GetCurrentModule() != this) {
        // Out of turn: reported as solved at once, which the controller
        // turns into a wrong move.
        CompletedModule();
        return;
    }
    startTouchTime = GetScene().time.time;
    touchstarted = true;
    HoldingButton(true);
}

void PressureMeterModule::HoldingButton(bool holding) {
    // A tapped hold keeps no finger down, so the bomb need not stand still
    // (and the game may pause meanwhile).
    const bool fingerDown = holding && !HoldsLatch(GetScene());
    if (BombGameManager* gm = ControllerIfAny()) gm->HoldModule(fingerDown);
    if (button)
        button->SetPressedState(holding);
    else
        EmptyReference(*this, "PressureMeterModule.HoldingButton", "button");
    filling = false;
    StopAllRoutines();
    StartRoutine(FillBar(holding));
}

Routine PressureMeterModule::FillBar(bool increase) {
    filling = true;
    while (true) {
        if (!filling) {
            if (fillBarAnimator) fillBarAnimator->SetEnabled(false);  // the bar stays where it is
            co_return;
        }
        if (fillBarAnimator) fillBarAnimator->SetEnabled(true);
        const float dt = GetScene().time.deltaTime;
        holdingTime += increase ? dt : -dt;
        if (holdingTime <= 0) {
            holdingTime = 0;
            filling = false;
        } else if (holdingTime >= totalHoldingTime) {
            CompletedModule();
            filling = false;
        }
        SetAnimation(holdingTime);
        co_await EndOfFrame{};
    }
}

void PressureMeterModule::SetAnimation(float fillTime) {
    if (!fillBarAnimator || !fillBarAnimationClip) {
        if (!reportedNoAnimation)
            EmptyReference(*this, "PressureMeterModule.SetAnimation",
                           fillBarAnimator ? "fillBarAnimationClip" : "fillBarAnimator",
                           "the bar does not move");
        reportedNoAnimation = true;
        return;
    }
    // With a clip one second long this is the fill fraction.
    const AnimationClip& clip = *fillBarAnimationClip;
    fillBarAnimator->Play(clip.Name(), 0, clip.Length() * fillTime / totalHoldingTime);
}

void PressureMeterModule::CompletedModule() {
    if (BombGameManager* gm = Controller("PressureMeterModule.CompletedModule")) {
        gm->HoldModule(false);
        gm->PlayButtonSound();
    }
    SetIndicatorColor(kIndicatorSolved);
    ModuleClass::CompletedModule();
}

bool PressureMeterModule::OnButton(Vec2 screenPoint) {
    if (!button) {
        EmptyReference(*this, "PressureMeterModule.OnButton", "button");
        return false;
    }
    return RaycastFromMainCamera(GetScene(), screenPoint).object == &button->Owner() &&
           ModuleCloseUp::TakesFingers(*this);
}

void PressureMeterModule::SetIndicatorColor(Color color) {
    MeshRenderer* renderer =
        completeIndicator ? completeIndicator->GetComponent<MeshRenderer>() : nullptr;
    if (!renderer) {
        GetScene().log.Error("PressureMeterModule: completeIndicator has no MeshRenderer",
                             Owner().Path());
        return;
    }
    renderer->SetColor(color);
}

}  // namespace fb
