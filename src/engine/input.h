#pragma once
// The per-frame input snapshot. Screen points are pixels, origin bottom-left, y up.
// Touches do not also appear as mouse events.
#include <algorithm>
#include <vector>

#include "engine/math.h"

namespace fb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
};

// Keys the game reads. Escape doubles as the phone's back key.
enum class Key { Escape, Enter, Space, Left, Right, Up, Down, Backspace };

struct Input {
    std::vector<Touch> touches;
    bool mouseWentDown = false;  // primary button went down this frame
    bool mouseHeld = false;      // primary button is down
    bool mouseWentUp = false;    // primary button went up this frame
    Vec2 mousePosition{0, 0};
    Vec2 mouseDelta{0, 0};  // movement this frame, in pixels (from the press, in the press's frame)
    std::vector<Key> keysDown;  // keys that went down this frame
    Vec2 screenSize{1080, 1920};

    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool KeyDown(Key k) const {
        return std::find(keysDown.begin(), keysDown.end(), k) != keysDown.end();
    }
};

// Builds snapshots from raw events, for every backend. Events arrive between
// frames; NextFrame() turns them into one snapshot. A finger that went down and
// up between the same two frames is shown as Began in one frame and Ended in the
// next, so that no phase is lost.
class InputBuilder {
public:
    void FingerDown(int id, Vec2 position);
    void FingerMove(int id, Vec2 position);
    void FingerUp(int id, Vec2 position);
    void FingerCancel(int id);
    void MouseButton(bool down, Vec2 position);
    void MouseMove(Vec2 position);
    void KeyPressed(Key key);
    // Lets go of every pointer held, as when the window loses focus and their
    // releases will never arrive: each finger down ends as Cancelled in the next
    // snapshot (no click), the mouse button is no longer held (no release and no
    // click either). Pending releases stay as they are.
    void ReleaseAll();
    void SetScreenSize(Vec2 size) { screenSize = size; }
    Vec2 ScreenSize() const { return screenSize; }

    Input NextFrame();

private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastReported;
        bool reportedBegan = false;
        bool up = false;
        bool canceled = false;
        bool moved = false;
    };
    std::vector<Finger> fingers;
    bool mouseDown = false, wentDown = false, wentUp = false, pendingUp = false;
    Vec2 mousePosition{0, 0}, lastMousePosition{0, 0};
    std::vector<Key> keys;
    Vec2 screenSize{1080, 1920};
};

}  // namespace fb
