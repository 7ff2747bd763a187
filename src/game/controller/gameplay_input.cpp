// Gameplay input during play: slides turn the bomb in 90-degree steps, a mouse
// drag turns it freely, and a tap on a tool button selects that tool. Taps on
// modules are each module's own business.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_errors.h"

namespace fb {

namespace {

// The input gives the pointer's movement in pixels; a mouse axis reads a tenth of
// that, so mouseRotationSpeed 10 turns the bomb one degree per pixel dragged.
constexpr float kMouseAxisPerPixel = 0.1f;

// Two rotations count as equal when the dot product of their unit quaternions
// is above this (single precision 1 - 1e-6).
constexpr float kSameRotationDot = 1.0f - 1e-6f;

// Direction of a screen movement in degrees, from -180 to 180: 0 right, 90 up.
// Computed in double and rounded once, so that exact diagonals give exactly
// 45, 135, -135 and -45 and fall on the documented side of each boundary.
float SlideAngle(Vec2 delta) {
    double radians = std::atan2(static_cast<double>(delta.y), static_cast<double>(delta.x));
    return static_cast<float>(radians * 180.0 / std::numbers::pi);
}

// Normalized linear interpolation along the shorter way (q and -q are the same
// rotation).
Quat NLerp(Quat from, Quat to, float t) {
    if (glm::dot(from, to) < 0) to = -to;
    return glm::normalize(from * (1 - t) + to * t);
}

bool SameRotation(Quat a, Quat b) {
    return std::abs(glm::dot(glm::normalize(a), glm::normalize(b))) > kSameRotationDot;
}

// Hides the rotation hint (the player has found out how to turn the bomb);
// false, with an error line, when the controller has no hint configured.
bool HideRotationHint(BombGameManager& controller, const char* operation) {
    if (!controller.tutorialUI) {
        Missing(controller, operation, "tutorialUI");
        return false;
    }
    if (controller.tutorialUI->ActiveSelf()) controller.tutorialUI->SetActive(false);
    return true;
}

}  // namespace

void BombGameManager::TouchUpdate() {
    // The per-frame step skips input while a module is held; checked here too so
    // that no caller can turn the bomb under a held module.
    if (!CanRotate()) return;
    const Input& input = GetScene().input;
    const float now = GetScene().time.time;
    // Tool taps follow the same rule as module taps, for fingers and the mouse.
    const PressFrame press = gameplayTaps.Update(input, now, {tapMaxTime, tapMaxDistance});
    if (input.TouchCount() == 0) {
        MouseUpdate(press);
        return;
    }
    const Touch& touch = input.touches[0];
    if (press.began) {
        if (gameplayTouchLocked) {
            // A touch already down when play began is never taken as a gameplay touch.
            gameplayTaps.Forget(PressSource::Touch);
        } else {
            gameplayTouchStarted = true;
            startTouchTime = now;
            touchStartPosition = touch.position;
            slideStart = touch.position;
        }
    }
    if (press.ended) {
        gameplayTouchStarted = false;
        endTouchTime = now;
        touchTime = press.seconds;
        touchEndPosition = touch.position;
        if (press.tap) Tap(Vec3(touch.position, 0));
    }
    if (touch.phase == TouchPhase::Moved && gameplayTouchStarted) SlideRotate();
    gameplayTouchLocked = false;
}

void BombGameManager::MouseUpdate() {
    MouseUpdate(
        gameplayTaps.Update(GetScene().input, GetScene().time.time, {tapMaxTime, tapMaxDistance}));
}

void BombGameManager::MouseUpdate(const PressFrame& press) {
    const Input& input = GetScene().input;
    if (input.TouchCount() > 0) return;
    if (input.mouseWentDown) mouseReferencePosition = Vec3(input.mousePosition, 0);
    if (input.mouseHeld) {
        Object* bomb = BombObject();
        if (!bomb) {
            GetScene().log.Error("BombGameManager.MouseUpdate: there is no bomb to turn",
                                 Owner().Path());
            return;
        }
        Vec2 axes = input.mouseDelta * kMouseAxisPerPixel;
        Vec3 turn(axes.y, -axes.x, 0);
        if (invertedRotation) turn = -turn;
        turn *= mouseRotationSpeed;
        // About the world axes: the turn goes on the world side of the rotation.
        bomb->SetRotation(glm::normalize(Euler(turn) * bomb->Rotation()));
        if (!HideRotationHint(*this, "MouseUpdate")) return;
    }
    // A release is a tool tap under the same limits as a module's click.
    if (MouseClicked() && press.tap) Tap(Vec3(input.mousePosition, 0));
}

bool BombGameManager::MouseClicked() const {
    return GetScene().input.mouseWentUp;
}

void BombGameManager::Tap(Vec3 screenPoint) {
    RaycastHit hit = RaycastFromMainCamera(GetScene(), Vec2(screenPoint));
    if (hit && hit.object->tag == "Tool") SwitchTool(*hit.object);
}

void BombGameManager::SlideRotate() {
    const Input& input = GetScene().input;
    if (input.TouchCount() == 0) return;
    Vec2 position = input.touches[0].position;
    Vec2 delta = position - slideStart;
    // Integer division as configured; rotationSpeed 0 means every movement turns.
    int width = static_cast<int>(input.screenSize.x);
    int threshold = rotationSpeed != 0 ? width / rotationSpeed : 0;
    if (std::abs(delta.y) > threshold || std::abs(delta.x) > threshold) {
        swipeAngle = SlideAngle(delta);
        ApplySwipeRotation();
        slideStart = position;
    }
}

void BombGameManager::ApplySwipeRotation() {
    // Each turn carries the face looking at the viewer in the slide's direction
    // (x right, y up, z away from the viewer, left-handed).
    float a = swipeAngle;
    Vec3 turn;
    if (a > -45 && a <= 45)
        turn = {0, -90, 0};  // right
    else if (a > 45 && a <= 135)
        turn = {90, 0, 0};  // up
    else if (a > 135 || a <= -135)
        turn = {0, 90, 0};  // left
    else
        turn = {-90, 0, 0};  // down
    if (invertedRotation) turn = -turn;

    // A new slide ends every routine of the controller; the unfinished turn is
    // completed at once so the next one starts from a whole step.
    StopAllRoutines();
    Object* bomb = BombObject();
    if (!bomb) {
        GetScene().log.Error("BombGameManager.ApplySwipeRotation: there is no bomb to turn",
                             Owner().Path());
        return;
    }
    bomb->SetRotation(targetBombRotation);
    StartRoutine(SwipeRotate(turn));
    HideRotationHint(*this, "ApplySwipeRotation");
}

Routine BombGameManager::SwipeRotate(Vec3 turn) {
    ObjectRef bomb = BombObject();
    if (!bomb) {
        GetScene().log.Error("BombGameManager.SwipeRotate: there is no bomb to turn",
                             Owner().Path());
        co_return;
    }
    const Quat final = glm::normalize(Euler(turn) * bomb->Rotation());
    targetBombRotation = final;
    // Approaches the final rotation by a share of the remaining angle each frame;
    // it is not snapped at the end.
    while (bomb && !SameRotation(bomb->Rotation(), final)) {
        float t = std::min(GetScene().time.deltaTime * 10, 1.0f);
        bomb->SetRotation(NLerp(bomb->Rotation(), final, t));
        co_await NextFrame{};
    }
}

void BombGameManager::SwipeRotateBomb() {
    CalculateAngle();
}

void BombGameManager::CalculateAngle() {
    Vec2 delta = touchEndPosition - touchStartPosition;
    if (std::abs(delta.y) > minSwipeDistance || std::abs(delta.x) > minSwipeDistance) {
        swipeAngle = SlideAngle(delta);
        ApplySwipeRotation();
    }
    touchStartPosition = {0, 0};
    touchEndPosition = {0, 0};
}

}  // namespace fb
