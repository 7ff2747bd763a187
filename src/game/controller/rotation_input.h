#pragma once
// The state of turning the bomb: slides turn it in 90-degree steps toward
// `targetBombRotation`, a mouse drag turns it freely, and a held module keeps
// it still. The steps that read input live in gameplay_input.cpp.
#include "engine/math.h"
#include "engine/tap_tracker.h"

namespace fb {

class RotationInput {
public:
    bool invertedRotation = false;
    float rotationSensitivity = 0.5f;
    int rotationSpeed = 3;
    float startTouchTime = 0;
    float endTouchTime = 0;
    float touchTime = 0;
    float tapMaxTime = 0.2f;
    bool gameplayTouchStarted = false;
    bool gameplayTouchLocked = true;
    float tapMaxDistance = 25;
    Vec2 touchStartPosition{0, 0};
    Vec2 touchEndPosition{0, 0};
    float minSwipeDistance = 0.1f;
    float swipeAngle = 0;
    Quat targetBombRotation{1, 0, 0, 0};
    Vec3 bombsStartingRotation{-11, 194, 0};
    bool holdingModule = false;
    Vec2 slideStart{0, 0};
    Vec3 mouseReferencePosition{0, 0, 0};
    float mouseRotationSensitivity = 0;
    float mouseRotationSpeed = 10;

    // A module being pressed or dragged holds the bomb still until it lets go.
    void HoldModule(bool holding) { holdingModule = holding; }
    bool CanRotate() const { return !holdingModule; }

protected:
    TapTracker gameplayTaps;  // tool taps; one tracker for fingers and the mouse
};

}  // namespace fb
