#pragma once
// Reads the player's stored Levels progress into the controller when the scene
// starts, so that a restarted game continues at the rank reached. The plain
// controller saves progress at every rank-up but never reads it; the two-mode
// controller reads it itself. Put this on the controller's object, after it.
#include "engine/component.h"

namespace fb {

class SavedProgressLoader : public Component {
    FB_COMPONENT(SavedProgressLoader, Component)
protected:
    void OnCreate() override;
};

}  // namespace fb
