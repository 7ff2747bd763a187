#pragma once
// Which of the frame's steps a component class overrides (see FB_COMPONENT):
// the scene walks a component in a pass only when its class has that step.

namespace fb {

struct ComponentSteps {
    bool firstFrame = false;  // overrides OnFirstFrame
    bool frame = false;       // overrides OnFrame
};

}  // namespace fb
