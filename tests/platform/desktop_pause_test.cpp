// The desktop window in the background: the game stands still behind the pause
// panel, and the press that brings it back is not a move in the game.
#include <gtest/gtest.h>

#include "gl_required.h"

#include <SDL.h>

#include "engine/reflect.h"
#include "engine/scene.h"
#include "platform/sdl/desktop_app.h"

namespace fb {
namespace {

class PressCounter : public Component {
    FB_COMPONENT(PressCounter, Component)
public:
    // Both grow only when OnFrame runs with the matching flag set, so an unchanged count means
    // that no stepped frame showed the game a press or a release.
    int presses = 0, releases = 0;

protected:
    void OnFrame() override {
        presses += GetScene().input.mouseWentDown;
        releases += GetScene().input.mouseWentUp;
    }
};
FB_DEFINE_COMPONENT(PressCounter)

void PushMouse(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    // Not SDL_TOUCH_MOUSEID, the id SDL gives to mouse events it makes from touches, so this is a
    // real mouse's click.
    e.button.which = 0;
    e.button.x = 100;
    e.button.y = 100;
    // SDL copies the event into its queue, so the local may go out of scope.
    SDL_PushEvent(&e);
}

void PushFocusLost() {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_PushEvent(&e);
}

TEST(DesktopPauseTest, BackgroundFreezesTheGameAndTheResumingTapIsSwallowed) {
    // SDL reads this hint when its video subsystem starts, so it is set before the session is
    // opened.
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Scene scene;
    PressCounter& counter = scene.CreateObject("Counter").AddComponent<PressCounter>();
    DesktopOptions options;
    options.frames = 1000;  // a bounded session: offscreen is allowed
    options.fontPath = FUSEBOX_FONT_PATH;
    DesktopSession session(scene, options);
    std::string error;
    if (!session.Open(error)) FB_WITHOUT_GL(error);

    session.RunFrame();
    // Press and release go in on separate frames, so that each one shows up in a step of its own
    // and the counters reach 1 and 1.
    PushMouse(SDL_MOUSEBUTTONDOWN);
    session.RunFrame();
    PushMouse(SDL_MOUSEBUTTONUP);
    session.RunFrame();
    EXPECT_EQ(counter.presses, 1);
    EXPECT_EQ(counter.releases, 1);

    PushFocusLost();
    session.RunFrame();
    ASSERT_TRUE(session.Paused());
    // Taken after the frame that paused, so the five frames below are compared with a game already
    // at rest. An exact float comparison is right here: a clock that does not advance keeps the
    // very same value.
    const float frozen = scene.time.time;
    const long frames = scene.time.frameCount;
    for (int i = 0; i < 5; ++i)
        session.RunFrame();
    EXPECT_EQ(scene.time.time, frozen) << "no game time passes behind the pause panel";
    EXPECT_EQ(scene.time.frameCount, frames);

    PushMouse(SDL_MOUSEBUTTONDOWN);  // the tap that resumes
    session.RunFrame();
    EXPECT_FALSE(session.Paused());
    // The release belongs to the swallowed press and must vanish with it: releases stays 1
    // although the game is running again.
    PushMouse(SDL_MOUSEBUTTONUP);
    session.RunFrame();
    EXPECT_EQ(counter.presses, 1) << "the resuming press is not passed to the game";
    EXPECT_EQ(counter.releases, 1);

    PushMouse(SDL_MOUSEBUTTONDOWN);
    session.RunFrame();
    EXPECT_EQ(counter.presses, 2) << "the next press plays again";
}

// What the game saw in the last frame stepped.
class InputWatcher : public Component {
    FB_COMPONENT(InputWatcher, Component)
public:
    // A copy, so it can be read after the frame has ended. In frames where the game is not stepped
    // it keeps the state of the last step.
    Input last;

protected:
    void OnFrame() override { last = GetScene().input; }
};
FB_DEFINE_COMPONENT(InputWatcher)

void PushFinger(Uint32 type, SDL_FingerID id) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    // SDL gives finger positions as fractions of the window, so 0.5 is the middle.
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.5f;
    SDL_PushEvent(&e);
}

TEST(DesktopPauseTest, APressHeldWhenFocusIsLostIsLetGoOf) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    Scene scene;
    InputWatcher& watcher = scene.CreateObject("Watcher").AddComponent<InputWatcher>();
    DesktopOptions options;
    options.frames = 1000;
    options.fontPath = FUSEBOX_FONT_PATH;
    DesktopSession session(scene, options);
    std::string error;
    if (!session.Open(error)) FB_WITHOUT_GL(error);

    session.RunFrame();
    PushMouse(SDL_MOUSEBUTTONDOWN);
    // The mouse and a finger are held together, to see that both are let go of. The mouse is not
    // counted as a touch: TouchCount is 1 below.
    PushFinger(SDL_FINGERDOWN, 7);
    session.RunFrame();
    ASSERT_TRUE(watcher.last.mouseHeld);
    ASSERT_EQ(watcher.last.TouchCount(), 1);

    PushFocusLost();
    session.RunFrame();
    PushMouse(SDL_MOUSEBUTTONUP);  // released in the background: never delivered
    PushFinger(SDL_FINGERUP, 7);
    session.RunFrame();
    PushMouse(SDL_MOUSEBUTTONDOWN);  // the press that resumes, and its release
    session.RunFrame();
    ASSERT_FALSE(session.Paused());
    EXPECT_FALSE(watcher.last.mouseHeld) << "the mouse no longer turns the bomb";
    EXPECT_FALSE(watcher.last.mouseWentUp) << "letting go is no click";
    // The lost finger is still listed once, as Canceled, so the game can drop what it was
    // tracking. One frame later the count is 0.
    ASSERT_EQ(watcher.last.TouchCount(), 1);
    EXPECT_EQ(watcher.last.touches[0].phase, TouchPhase::Canceled) << "the finger is let go";
    PushMouse(SDL_MOUSEBUTTONUP);
    session.RunFrame();
    EXPECT_FALSE(watcher.last.mouseHeld);
    EXPECT_EQ(watcher.last.TouchCount(), 0);
    // A new id in slot 0 shows that finger 7 left no entry behind. Had it stayed, the count would
    // be 2.
    PushFinger(SDL_FINGERDOWN, 8);  // a later tap is the first touch again
    session.RunFrame();
    ASSERT_EQ(watcher.last.TouchCount(), 1);
    EXPECT_EQ(watcher.last.touches[0].fingerId, 8);
    EXPECT_EQ(watcher.last.touches[0].phase, TouchPhase::Began);
}

}  // namespace
}  // namespace fb
