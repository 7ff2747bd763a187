#include "game/controller/controller_screens.h"

#include "engine/component.h"
#include "engine/input.h"
#include "engine/scene.h"

namespace fb {

bool ControllerScreens::TapReleased(bool& flag) {
    const Input& input = PartOwner().GetScene().input;
    if (input.TouchCount() > 0) {
        const TouchPhase phase = input.touches[0].phase;
        // Only a touch whose beginning this handler saw can close the window.
        if (!flag) {
            if (phase == TouchPhase::Began) flag = true;
            return false;
        }
        if (phase != TouchPhase::Ended) return false;
    } else if (!input.mouseWentUp) {
        return false;
    }
    flag = false;
    return true;
}

}  // namespace fb
