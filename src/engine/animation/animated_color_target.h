#pragma once
// What an animation's Color and Opacity tracks write to. Any component that has
// a colour (a mesh renderer, a 3D text label, a UI image or group) implements
// this, and the animator writes every component on the track's object that does.
#include "engine/math.h"

namespace fb {

class AnimatedColorTarget {
public:
    virtual ~AnimatedColorTarget() = default;
    // Sets the whole colour, alpha included (a Color track).
    virtual void SetAnimatedColor(Color color) = 0;
    // Sets only the opacity, 0..1 (an Opacity track); a group multiplies its
    // children by it, a single widget or renderer sets its own alpha.
    virtual void SetAnimatedOpacity(float alpha) = 0;
};

}  // namespace fb
