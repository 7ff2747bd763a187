#pragma once
// The base of every part of the bomb-play controller. A part is a class with
// its own state and the operations that need only that state; the controller
// derives from all of them, so that content and scripts keep naming each field
// on the controller itself (`BombGameManager.timeLeft`). A part reaches the
// scene and writes its error lines through the controller component it belongs to.
#include "game/part_field.h"

namespace fb {

class Component;

class ControllerPart {
protected:
    // The controller component this part belongs to (for the scene and error lines).
    virtual const Component& PartOwner() const = 0;
    ~ControllerPart() = default;
};

}  // namespace fb
