#pragma once
// Error lines of the controller's operations: an empty reference or an index
// outside its list ends the operation with a line that names it, and the game
// goes on.
#include <string>
#include <string_view>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"

namespace fb {

// "BombGameManager.<text>", with the controller's object as context.
inline void ControllerError(const Component& c, const std::string& text) {
    c.GetScene().log.Error("BombGameManager." + text, c.Owner().Path());
}

// "BombGameManager.<operation>: <what> is empty": every operation of the
// controller is declared by BombGameManager, whichever file it lives in.
inline void Missing(const Component& c, std::string_view operation, std::string_view what) {
    EmptyReference(c, "BombGameManager." + std::string(operation), what);
}

}  // namespace fb
