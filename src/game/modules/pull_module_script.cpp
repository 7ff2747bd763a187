#include "game/modules/pull_module_script.h"

#include <algorithm>

#include "engine/errors.h"
#include "engine/physics/physics.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/module_close_up.h"
#include "game/modules/gesture_activation.h"

namespace fb {

FB_DEFINE_COMPONENT(PullModuleScript)

namespace {

// The operation of the pin's removal component that starts its flight.
const char* kRemoveOperation = "RemoveFromPlay";

Vec3 ScreenPoint(Vec2 p) {
    return Vec3(p.x, p.y, 0);
}

}  // namespace

void PullModuleScript::Describe(Describer<PullModuleScript>& d) {
    d.State("pulledValue", &PullModuleScript::pulledValue);
    d.Field("pullObject", &PullModuleScript::pullObject);
    d.State("pullDistance", &PullModuleScript::pullDistance);
    d.Field("pullScreenPercentage", &PullModuleScript::pullScreenPercentage);
    d.Field("pullDirection", &PullModuleScript::pullDirection);
    d.State("restPosition", &PullModuleScript::restPosition);
    d.Field("pulledObjectPositionVariation", &PullModuleScript::pulledObjectPositionVariation);
}

void PullModuleScript::OnCreate() {
    ModuleClass::OnCreate();
    moduleType = ModuleType::PullPin;
    if (pullObject)
        restPosition = pullObject->transform.localPosition;
    else
        EmptyReference(*this, "PullModuleScript.OnCreate", "pullObject", "there is no pin to pull");
    pullDistance = GetScene().input.screenSize.x * kPullScreenFraction;
}

void PullModuleScript::OnFrame() {
    if (GestureModuleStep(*this)) CheckDrag();
}

void PullModuleScript::CheckDrag() {
    const Input& in = GetScene().input;
    if (in.TouchCount() == 0) {
        // The mouse, while no finger is down.
        if (in.mouseWentDown && OnPin(in.mousePosition)) Grab(in.mousePosition);
        if (in.mouseHeld && touchstarted) {
            touchEndPosition = ScreenPoint(in.mousePosition);
            MovePin();
        }
        if (in.mouseWentUp && touchstarted) {
            touchEndPosition = ScreenPoint(in.mousePosition);
            touchstarted = false;
            CheckPull();
            HoldModule(false);
        }
        return;
    }
    const Touch& touch = in.touches[0];  // only the first finger counts
    switch (touch.phase) {
        case TouchPhase::Began:
            if (OnPin(touch.position)) Grab(touch.position);
            break;
        case TouchPhase::Ended:
            // Every lifted finger is judged, also one that did not start on the pin.
            if (touchstarted) HoldModule(false);
            touchstarted = false;
            touchEndPosition = ScreenPoint(touch.position);
            CheckPull();
            break;
        case TouchPhase::Canceled:
            // The system took the finger away: no pull, and a length measured
            // so far must not count for a later release.
            if (touchstarted) HoldModule(false);
            touchstarted = false;
            pulledValue = 0;
            Reset();
            break;
        case TouchPhase::Moved:
        case TouchPhase::Stationary:
            if (touchstarted) {
                touchEndPosition = ScreenPoint(touch.position);
                MovePin();
            }
            break;
    }
}

void PullModuleScript::Grab(Vec2 at) {
    touchstarted = true;
    touchStartPosition = ScreenPoint(at);
    HoldModule(true);
}

void PullModuleScript::MovePin() {
    pulledValue = glm::distance(touchEndPosition, touchStartPosition);
    // Full travel at exactly the drag length; pulling out needs a little more.
    const float t = pullDistance > 0 ? std::clamp(pulledValue / pullDistance, 0.0f, 1.0f) : 1.0f;
    if (pullObject)
        pullObject->transform.localPosition =
            restPosition + pullDirection * t * pulledObjectPositionVariation;
}

void PullModuleScript::CheckPull() {
    if (pulledValue > pullDistance) {
        RemovePin();
        CompletedModule();
        if (BombGameManager* game = ControllerIfAny()) game->PlaySwitchSound();
        return;
    }
    Reset();  // pulledValue stays: it is measured afresh by the next drag
}

void PullModuleScript::Reset() {
    touchStartPosition = Vec3(0, 0, 0);
    touchEndPosition = Vec3(0, 0, 0);
    if (pullObject) pullObject->transform.localPosition = restPosition;
}

void PullModuleScript::RemovePin() {
    if (!pullObject) {
        EmptyReference(*this, "PullModuleScript.RemovePin", "pullObject");
        return;
    }
    // The pin's removal component (the fly-away helper) offers the operation.
    for (const auto& component : pullObject->Components())
        if (component->Class().FindOperation(kRemoveOperation)) {
            component->CallOperation(kRemoveOperation);
            return;
        }
    GetScene().log.Error("PullModuleScript: the pin \"" + pullObject->Path() +
                             "\" has no component offering " + kRemoveOperation +
                             "; it stays where it is",
                         Owner().Path());
}

bool PullModuleScript::OnPin(Vec2 screenPoint) {
    // The pin has no interaction list: a hit on the module's own object counts.
    return RaycastFromMainCamera(GetScene(), screenPoint).object == &Owner() &&
           ModuleCloseUp::TakesFingers(*this);
}

}  // namespace fb
