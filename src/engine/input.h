#pragma once
// The per-frame input snapshot. Screen points are pixels, origin bottom-left, y up.
// Touches do not also appear as mouse events.
//
// Event times: each press and release carries the time of the platform event
// that made it, in seconds on the backend's input clock (SDL's event
// timestamps on the desktop, the page's event timeStamp in the browser, the
// sum of the frame times stepped so far in scripted runs). Only the difference
// of two times of one clock means anything: it is how long a press lasted,
// however slow the frames between were or however late an event arrived. A
// time is kNoEventTime when the backend gave none (snapshots made by hand).
#include <algorithm>
#include <vector>

#include "engine/math.h"

namespace fb {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

// An event time that is not known.
inline constexpr double kNoEventTime = -1;

struct Touch {
    int fingerId = 0;
    Vec2 position{0, 0};
    Vec2 deltaPosition{0, 0};  // movement since the last frame
    TouchPhase phase = TouchPhase::Began;
    double beganTime = kNoEventTime;  // when the finger went down, in every frame of the touch
    double endedTime = kNoEventTime;  // when it went up or was cancelled, in that frame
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
    double mouseDownTime = kNoEventTime;  // when the button last went down
    double mouseUpTime = kNoEventTime;    // when it went up, in the frame that shows mouseWentUp
    double time = kNoEventTime;           // the input clock when this snapshot was taken
    std::vector<Key> keysDown;            // keys that went down this frame
    Vec2 screenSize{1080, 1920};

    int TouchCount() const { return static_cast<int>(touches.size()); }
    bool KeyDown(Key k) const {
        return std::find(keysDown.begin(), keysDown.end(), k) != keysDown.end();
    }
};

// Builds snapshots from raw events, for every backend. Events arrive between
// frames; NextFrame() turns them into one snapshot. A finger that went down and
// up between the same two frames is shown as Began in one frame and Ended in the
// next, so that no phase is lost. Each press and release is given with its
// event time on the backend's input clock (see the top of this file).
class InputBuilder {
public:
    void FingerDown(int id, Vec2 position, double time = kNoEventTime);
    void FingerMove(int id, Vec2 position);
    void FingerUp(int id, Vec2 position, double time = kNoEventTime);
    void FingerCancel(int id, double time = kNoEventTime);
    void MouseButton(bool down, Vec2 position, double time = kNoEventTime);
    void MouseMove(Vec2 position);
    void KeyPressed(Key key);
    // Lets go of every pointer held, as when the window loses focus and their
    // releases will never arrive: each finger down ends as Cancelled in the next
    // snapshot (no click), the mouse button is no longer held (no release and no
    // click either). Pending releases stay as they are.
    void ReleaseAll();
    void SetScreenSize(Vec2 size) { screenSize = size; }
    Vec2 ScreenSize() const { return screenSize; }

    // The snapshot of the events since the last one; `now` is the input
    // clock's reading (Input::time).
    Input NextFrame(double now = kNoEventTime);

private:
    struct Finger {
        int id;
        Vec2 position;
        Vec2 lastReported;
        bool reportedBegan = false;
        bool up = false;
        bool canceled = false;
        bool moved = false;
        double beganTime = kNoEventTime;
        double endedTime = kNoEventTime;
    };
    std::vector<Finger> fingers;
    bool mouseDown = false, wentDown = false, wentUp = false, pendingUp = false;
    Vec2 mousePosition{0, 0}, lastMousePosition{0, 0};
    double mouseDownTime = kNoEventTime, mouseUpTime = kNoEventTime, pendingUpTime = kNoEventTime;
    std::vector<Key> keys;
    Vec2 screenSize{1080, 1920};
};

}  // namespace fb
