#include "engine/input.h"

namespace fb {

void InputBuilder::FingerDown(int id, Vec2 position, double time) {
    Finger f{id, position, position};
    f.beganTime = time;
    fingers.push_back(f);
}

void InputBuilder::FingerMove(int id, Vec2 position) {
    for (auto& f : fingers)
        if (f.id == id && !f.up) {
            f.position = position;
            f.moved = true;
        }
}

void InputBuilder::FingerUp(int id, Vec2 position, double time) {
    for (auto& f : fingers)
        if (f.id == id && !f.up) {
            if (f.position != position) f.moved = true;
            f.position = position;
            f.up = true;
            f.endedTime = time;
        }
}

void InputBuilder::FingerCancel(int id, double time) {
    for (auto& f : fingers)
        if (f.id == id && !f.up) {
            f.up = f.canceled = true;
            f.endedTime = time;
        }
}

void InputBuilder::MouseButton(bool down, Vec2 position, double time) {
    mousePosition = position;
    if (down && !mouseDown) {
        mouseDown = true;
        wentDown = true;
        mouseDownTime = time;
        // Movement before the press is no drag: a click far from the last
        // position (a jump of the pointer, a tap on a touch screen seen as a
        // mouse) must not turn what the press then holds.
        lastMousePosition = position;
    } else if (!down && mouseDown) {
        // A press and release between two frames still shows the press first.
        if (wentDown) {
            pendingUp = true;
            pendingUpTime = time;
        } else {
            wentUp = true;
            mouseUpTime = time;
        }
        mouseDown = false;
    }
}

void InputBuilder::MouseMove(Vec2 position) {
    mousePosition = position;
}

void InputBuilder::KeyPressed(Key key) {
    keys.push_back(key);
}

void InputBuilder::ReleaseAll() {
    for (auto& f : fingers)
        if (!f.up) f.up = f.canceled = true;
    // A press not yet shown is dropped with its button: nothing of it was seen.
    if (mouseDown && wentDown) wentDown = false;
    mouseDown = false;
}

Input InputBuilder::NextFrame(double now) {
    Input in;
    in.screenSize = screenSize;
    in.time = now;
    std::vector<Finger> kept;
    for (auto& f : fingers) {
        Touch t;
        t.fingerId = f.id;
        t.position = f.position;
        t.deltaPosition = f.position - f.lastReported;
        t.beganTime = f.beganTime;
        if (!f.reportedBegan) {
            t.phase = TouchPhase::Began;
            t.deltaPosition = {0, 0};
            f.reportedBegan = true;
            f.lastReported = f.position;
            f.moved = false;
            kept.push_back(f);  // its end, if any, shows next frame
        } else if (f.up) {
            t.phase = f.canceled ? TouchPhase::Canceled : TouchPhase::Ended;
            t.endedTime = f.endedTime;
        } else {
            t.phase = f.moved ? TouchPhase::Moved : TouchPhase::Stationary;
            f.lastReported = f.position;
            f.moved = false;
            kept.push_back(f);
        }
        in.touches.push_back(t);
    }
    fingers = std::move(kept);

    in.mouseWentDown = wentDown;
    in.mouseWentUp = wentUp;
    in.mouseHeld = mouseDown || pendingUp;
    in.mousePosition = mousePosition;
    in.mouseDelta = mousePosition - lastMousePosition;
    in.mouseDownTime = mouseDownTime;
    in.mouseUpTime = wentUp ? mouseUpTime : kNoEventTime;
    lastMousePosition = mousePosition;
    wentDown = false;
    wentUp = pendingUp;
    mouseUpTime = pendingUpTime;
    pendingUp = false;
    in.keysDown = std::move(keys);
    keys.clear();
    return in;
}

}  // namespace fb
