#pragma once
// The pause of a game sent to the background (a window losing focus, a
// browser tab hidden). While paused the game does not advance: no frames run
// and game time stands still, and a pause panel covers the bomb so that
// nobody studies it with the clock stopped. The press that resumes is the
// player's "I'm back", not a move in the game: it and its release are not
// passed on, and the time away is not a frame step.
namespace fb {

class InputBuilder;

enum class PointerPhase { Down, Move, Up };

class PauseGate {
public:
    // The game went to the background. Releases that happen there are never
    // seen, so play resumes with no pointer held.
    void Hide(InputBuilder& input);
    // A pointer event: true when it must not reach the game (it resumes, or it
    // belongs to the press that resumed).
    bool SwallowPointer(PointerPhase phase);
    // Keys do nothing while paused.
    bool SwallowKey() const { return paused; }
    bool Paused() const { return paused; }
    // True once after a resume: the frame clock starts again from there.
    bool TakeResumed();

private:
    bool paused = false;
    bool swallowing = false;  // the resuming press is still held
    bool resumed = false;
};

}  // namespace fb
