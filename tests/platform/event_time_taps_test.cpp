// A quick tap on a module at a low frame rate, through the desktop's and the
// page's own event translation: frames of 150 ms (each capped at 0.1 s of game
// time), a touch of 80 ms whose release arrives up to three frames late, as a
// busy phone browser delivers it. The press is measured from the events'
// times, so it stays a tap however many frames it spans.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modules/module_class.h"
#include "platform/loop/frame_step.h"
#include "platform/web/web_input.h"
#ifdef FUSEBOX_HAS_DESKTOP
#include "platform/sdl/sdl_input.h"
#endif

namespace fb {
namespace {

// A module that counts the taps that reach it.
class CountedModule : public ModuleClass {
    FB_COMPONENT(CountedModule, ModuleClass)
public:
    int taps = 0;
    void Interact(Object* interactObject) override {
        ModuleClass::Interact(interactObject);
        ++taps;
    }
};
FB_DEFINE_COMPONENT(CountedModule)

constexpr int kWidth = 1080, kHeight = 1920;  // the box fills the middle of the screen
constexpr double kFrameSeconds = 0.15;        // the wall clock between two frames

// A camera, a module's box in front of it, a controller in play (it takes no
// steps of its own), and the frame loop the drawn backends run.
struct LowFrameRateGame {
    Scene scene;
    InputBuilder input;
    FrameClock clock{false};
    Viewport viewport{0, 0, kWidth, kHeight};
    CountedModule* module = nullptr;
    double wall = 100;  // seconds on the backend's clock

    LowFrameRateGame() {
        scene.log.capture = true;
        Object& cam = scene.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.AddComponent<Camera>();
        Object& box = scene.CreateObject("Box");
        box.transform.localPosition = {0, 0, 5};
        box.AddComponent<BoxCollider>().size = {2, 2, 1};
        Object& off = scene.CreateObject("Off");
        off.SetActive(false);
        auto& gm = scene.CreateObject("Controller", &off).AddComponent<BombGameManager>();
        gm.currentGameState = BombGameManager::GameState::Play;
        gm.bombAudioSource = &scene.CreateObject("Effects").AddComponent<AudioSource>();
        scene.audio->RegisterClip("modulePress", 0.04f);
        BombGameManager::instance = &gm;
        module = &scene.CreateObject("Module").AddComponent<CountedModule>();
        module->SetInteractionArray({&box});
        Frame();  // the module turns active
        Frame();
    }
    ~LowFrameRateGame() { BombGameManager::instance = {}; }

    void Frame() {
        wall += kFrameSeconds;
        StepGame(scene, input, viewport, clock.Next(wall), wall);
    }

    // A touch that goes down now and up 80 ms later, whose release the
    // backend hands over `lateFrames` frames after the press.
    int Tap(int lateFrames, const std::function<void(bool down, double time)>& event) {
        const int before = module->taps;
        const double down = wall + 0.01;
        event(true, down);
        for (int i = 0; i < lateFrames; ++i)
            Frame();
        event(false, down + 0.08);
        Frame();
        Frame();
        return module->taps - before;
    }
};

#ifdef FUSEBOX_HAS_DESKTOP
// SDL's finger and mouse events, as SDL hands them to the desktop's loop.
SDL_Event SdlEvent(Uint32 type, double seconds) {
    SDL_Event e{};
    e.type = type;
    e.common.timestamp = static_cast<Uint32>(seconds * 1000 + 0.5);
    if (type == SDL_FINGERDOWN || type == SDL_FINGERUP) {
        e.tfinger.fingerId = 7;
        e.tfinger.x = 0.5f;
        e.tfinger.y = 0.5f;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = kWidth / 4;  // the window is half the drawable's size in points
        e.button.y = kHeight / 4;
    }
    return e;
}

TEST(EventTimeTapsTest, DesktopTouchesAndClicksOfEightyMsAreTapsAtLowFrameRates) {
    for (int late = 1; late <= 3; ++late) {
        SCOPED_TRACE("the release " + std::to_string(late) + " frames after the press");
        LowFrameRateGame game;
        const WindowMapping window{{kWidth / 2, kHeight / 2}, {kWidth, kHeight}, game.viewport};
        EXPECT_EQ(game.Tap(late,
                           [&](bool down, double t) {
                               FeedSdlEvent(SdlEvent(down ? SDL_FINGERDOWN : SDL_FINGERUP, t),
                                            window, game.input);
                           }),
                  1);
        EXPECT_EQ(game.Tap(late,
                           [&](bool down, double t) {
                               FeedSdlEvent(
                                   SdlEvent(down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP, t),
                                   window, game.input);
                           }),
                  1);
        EXPECT_NEAR(game.module->touchTime, 0.08f, 0.002f);
        EXPECT_NEAR(game.module->clickTime, 0.08f, 0.002f);
    }
}
#endif

TEST(EventTimeTapsTest, PageTouchesAndClicksOfEightyMsAreTapsAtLowFrameRates) {
    for (int late = 1; late <= 3; ++late) {
        SCOPED_TRACE("the release " + std::to_string(late) + " frames after the press");
        LowFrameRateGame game;
        // A canvas of 360 x 640 CSS pixels at a device pixel ratio of 3.
        const CanvasMapping canvas{360, 640, kWidth, kHeight, game.viewport};
        EXPECT_EQ(game.Tap(late,
                           [&](bool down, double t) {
                               FeedPageTouch(game.input, canvas,
                                             down ? PageTouchKind::Start : PageTouchKind::End, 3,
                                             180, 320, t * 1000);
                           }),
                  1);
        EXPECT_EQ(game.Tap(late,
                           [&](bool down, double t) {
                               FeedPageMouse(game.input, canvas,
                                             down ? PageMouseKind::Down : PageMouseKind::Up, 180,
                                             320, t * 1000);
                           }),
                  1);
        EXPECT_NEAR(game.module->touchTime, 0.08f, 1e-4f);
        EXPECT_EQ(game.scene.log.Count(LogLevel::Error) + game.scene.log.Count(LogLevel::Warning),
                  0);
    }
}

// What the frames alone say: the same touch, handed over without its times,
// lasts 0.1 s of game time per frame it spans, and three frames late it is
// lost (the fault event times mend).
TEST(EventTimeTapsTest, WithoutEventTimesALateReleaseIsLost) {
    LowFrameRateGame game;
    const Vec2 middle{kWidth / 2, kHeight / 2};
    auto untimed = [&](bool down, double) {
        if (down)
            game.input.FingerDown(0, middle);
        else
            game.input.FingerUp(0, middle);
    };
    EXPECT_EQ(game.Tap(1, untimed), 1);
    EXPECT_EQ(game.Tap(3, untimed), 0);
}

}  // namespace
}  // namespace fb
