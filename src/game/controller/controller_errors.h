#pragma once
// Error lines of the controller's operations: an empty reference or an index
// outside its list ends the operation with a line that names it, and the game
// goes on.
#include <string>

#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

// "BombGameManager.<text>", with the controller's object as context.
inline void ControllerError(const Component& c, const std::string& text) {
    c.GetScene().log.Error("BombGameManager." + text, c.Owner().Path());
}

// "BombGameManager.<operation>: <what> is empty".
inline void Missing(const Component& c, const char* operation, const std::string& what) {
    ControllerError(c, std::string(operation) + ": " + what + " is empty");
}

}  // namespace fb
