/*
 * Tracks a pause and the press that ends it.
 */
#include "platform/loop/pause_gate.h"

#include "engine/input.h"

namespace fb {

void PauseGate::Hide(InputBuilder& input) {
    paused = true;
    input.ReleaseAll();
}

// The resuming Down ends the pause but is swallowed, as are the moves after it, up to and
// including its Up; the next press reaches the game.
bool PauseGate::SwallowPointer(PointerPhase phase) {
    if (paused) {
        if (phase == PointerPhase::Down) {
            paused = false;
            swallowing = true;
            resumed = true;
        }
        return true;
    }
    if (!swallowing) return false;
    if (phase == PointerPhase::Up) swallowing = false;
    return true;
}

bool PauseGate::TakeResumed() {
    bool was = resumed;
    resumed = false;
    return was;
}

}  // namespace fb
