// The countdown, the game over that follows a wrong module or the end of the
// time, and the second-chance window, on a small game scene built in code.
#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/vibrator.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/controller/extra_life_window.h"
#include "game/controller/tool_widgets.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/instructions_panel.h"
#include "game/modules/module_class.h"
#include "game/screens/screens.h"
#include "game/settings/player_settings.h"

namespace fb {
// Game states by name in failure messages.
static void PrintTo(BombGameManager::GameState state, std::ostream* out) {
    *out << EnumName(state);
}
}  // namespace fb

namespace fb::test {
namespace {

constexpr float kDt = 1.0f / 64;  // exact in binary: the countdown can land on exactly 0
const Vec3 kCameraRest{0, 0, -10};

class CountdownTest : public SceneTest {
protected:
    CountdownTest() {
        BombGameManager::instance = {};
        scene.localization.AddLanguage("English", {{"Wrong - Game Over Message", "WRONG!"},
                                                   {"Time Up - Game Over Message", "TIME UP!"},
                                                   {"Reason - Time Up", "{0} left"},
                                                   {"Reason - Time Up One", "1 left"},
                                                   {"Reason - Failed", "{0} failed"},
                                                   {"Reason - Step None", "MODULE"}});
        Build();
    }
    ~CountdownTest() override { BombGameManager::instance = {}; }

    void Build() {
        Object& ui = scene.CreateObject("UI");
        Object& menuObject = scene.CreateObject("Menu", &ui);
        auto& menu = menuObject.AddComponent<MenuScreen>();
        menu.camera = &scene.CreateObject("MenuCamera").AddComponent<Camera>();
        menu.mainScreen = scene.CreateObject("MenuRoot", &menuObject);
        menu.playButton = &scene.CreateObject("Play", &menuObject).AddComponent<PointerHandler>();

        Object& screenObject = scene.CreateObject("GameScreen", &ui);
        screen = &screenObject.AddComponent<GameScreen>();
        Object& cameraObject = scene.CreateObject("GameCamera");
        cameraObject.transform.localPosition = kCameraRest;
        camera = cameraObject;
        screen->camera = &cameraObject.AddComponent<Camera>();
        screen->mainScreen = scene.CreateObject("GameRoot", &screenObject);
        clock = scene.CreateObject("Clock", &screenObject);
        clockAnimator = &clock->AddComponent<Animator>();
        screen->clockObject = clock;
        screen->clockText = &scene.CreateObject("ClockText", clock.Get()).AddComponent<UIText>();

        Object& panelObject = scene.CreateObject("Instructions", &screenObject);
        panel = &panelObject.AddComponent<InstructionsPanel>();
        panel->instructionStepsParent = scene.CreateObject("Steps", &panelObject);
        panel->instructionsStepsPanel =
            scene.CreateObject("Layout", panel->instructionStepsParent.Get());
        Object& step = scene.CreateObject("Step", panel->instructionsStepsPanel.Get());
        panel->instructionSteps.push_back(&step.AddComponent<InstructionUIHelper>());
        screen->instructions = panel;
        screen->instructionsWindow = panel;

        Object& windowObject = scene.CreateObject("ExtraLife", &screenObject);
        windowObject.SetActive(false);
        window = &windowObject.AddComponent<ExtraLifeWindow>();
        window->timeText = &scene.CreateObject("Seconds", &windowObject).AddComponent<UIText>();
        window->timerImage = &scene.CreateObject("Ring", &windowObject).AddComponent<UIImage>();
        window->offerDuration = 5;
        screen->extraLifeWindow = window;

        Object& buttonGroup = scene.CreateObject("ButtonGroup", &ui);
        Object& buttonObject = scene.CreateObject("ShowInstructions", &buttonGroup);
        auto& showButton = buttonObject.AddComponent<Button>();
        toolBar = scene.CreateObject("ToolBar", &ui);
        Object& row = scene.CreateObject("Row", toolBar.Get());
        Object& cutter = scene.CreateObject("Cutter", &row);
        cutter.AddComponent<ToolChangeButtonInfo>().tool = Tool::Cutter;

        Object& bombObject = scene.CreateObject("Bomb");
        bomb = bombObject;
        Object& moduleObject = scene.CreateObject("Wire", &bombObject);
        moduleObject.SetActive(false);  // only passed to ModuleFailed
        module = &moduleObject.AddComponent<ModuleClass>();

        sounds = dynamic_cast<NullAudioBackend*>(scene.audio.get());
        for (const char* clip : {"explosion", "bombTimer"})
            sounds->RegisterClip(clip, 0.1f);

        Object& controllerObject = scene.CreateObject("Game");
        controllerObject.SetActive(false);  // configured first, created on activation
        auto& g = controllerObject.AddComponent<BombGameManager>();
        g.menuScreen = &menu;
        g.gameScreen = screen;
        g.showInstructionButton = &showButton;
        g.toolButtons = {ObjectRef(cutter)};
        g.gameOverObject = scene.CreateObject("GameOver", &ui);
        g.gameOverObject->SetActive(false);
        g.gameOverText = &scene.CreateObject("GameOverText", &ui).AddComponent<UIText>();
        g.explosionReasonText = &scene.CreateObject("Why", &ui).AddComponent<UIText>();
        g.rankBarUI = &scene.CreateObject("RankBar", &ui).AddComponent<Slider>();
        g.rankBarUIMaxed = &scene.CreateObject("RankBarMaxed", &ui).AddComponent<Slider>();
        g.tipsText = &scene.CreateObject("Tips", &ui).AddComponent<UIText>();
        music = &scene.CreateObject("Music").AddComponent<AudioSource>();
        music->volume = 0.8f;
        g.musicAudioSource = music;
        g.bombAudioSource = &scene.CreateObject("BombSounds").AddComponent<AudioSource>();
        g.explosion = "explosion";
        g.bombTimer = "bombTimer";
        g.currentBomb = &bombObject.AddComponent<BombInfo>();
        g.availableTools = {Tool::Hand, Tool::Cutter};
        g.maxRankBombPackage = &scene.CreatePrefab("MaxRank").AddComponent<BombsLevelConfig>();
        controllerObject.SetActive(true);
        BombGameManager::instance = &g;
        game = &g;
        Frames(1, kDt);  // first-frame steps
        PutInPlay();
    }

    // The scene as it is while a bomb is played: screens and widgets shown.
    void PutInPlay() {
        screen->Owner().SetActive(true);
        camera->SetActive(true);
        clock->SetActive(true);
        panel->instructionStepsParent->SetActive(true);
        toolBar->SetActive(true);
        game->showInstructionButton->Owner().SetActive(true);
        game->rankBarUI->SetValue(0.5f);
        game->rankBarProgress = 0.5f;
        game->currentGameState = BombGameManager::GameState::Play;
        sounds->ClearRequests();
    }

    // One frame, then one countdown step on it. The countdown is run by hand so
    // that the test does not lean on the per-frame dispatch: the state is kept
    // out of Play, where the controller's own step would count down too.
    void CountdownFrame() {
        scene.Step(kDt);
        game->Countdown();
    }
    void RunFor(float seconds) { Frames(static_cast<int>(std::lround(seconds / kDt)), kDt); }

    int Played(const std::string& clip) const {
        int n = 0;
        for (const AudioRequest& r : sounds->Requests())
            if (r.kind == AudioRequestKind::OneShot && r.clip == clip) ++n;
        return n;
    }
    int Flashes() const {
        int n = 0;
        for (const std::string& t : clockAnimator->TriggersSent())
            n += t == "Flash";
        return n;
    }
    bool ControllerErrors() const {
        for (const LogEntry& e : scene.log.entries)
            if (e.level == LogLevel::Error && e.text.rfind("BombGameManager.", 0) == 0) return true;
        return false;
    }
    Vec3 CameraPosition() const { return camera->transform.localPosition; }

    BombGameManager* game = nullptr;
    GameScreen* screen = nullptr;
    InstructionsPanel* panel = nullptr;
    ExtraLifeWindow* window = nullptr;
    Animator* clockAnimator = nullptr;
    AudioSource* music = nullptr;
    ModuleClass* module = nullptr;
    NullAudioBackend* sounds = nullptr;
    ObjectRef camera, clock, toolBar, bomb;
};

using State = BombGameManager::GameState;

// ---- The countdown ------------------------------------------------------------

struct CountdownCase {
    float start;
    int firstShown;  // the whole second the clock shows after the first frame
    int flashes;
};

// The slower clock: over the same 10 s of game time the countdown loses
// 7.5 s, the clock shows it and beeps once per second it shows; game time
// itself runs as before.
TEST_F(CountdownTest, TheSlowerClockRunsTheCountdownAtThreeQuarters) {
    struct Case {
        bool slower;
        float timeLeft;
        const char* shown;
        int beeps;
    };
    for (const Case& c : {Case{false, 50, "00:50", 10}, Case{true, 52.5f, "00:52", 8}}) {
        SCOPED_TRACE(c.slower ? "slower clock" : "plain clock");
        scene.settings->SetInt(kSlowClockKey, c.slower ? 1 : 0);
        PutInPlay();
        game->currentGameState = State::Ready;  // see CountdownFrame
        game->timeLeft = 60;
        game->previousSecond = 60;
        const double gameTimeBefore = scene.time.time;
        for (int frame = 0; frame < 640; ++frame)  // 10 s
            CountdownFrame();
        EXPECT_FLOAT_EQ(game->timeLeft, c.timeLeft);
        EXPECT_EQ(screen->clockText->text, c.shown);
        EXPECT_EQ(Played("bombTimer"), c.beeps);
        EXPECT_NEAR(scene.time.time - gameTimeBefore, 10.0, 1e-9);
    }
}

TEST_F(CountdownTest, ClockFlashBeepsAndTimeUp) {
    for (CountdownCase c :
         {CountdownCase{10, 9, 1}, CountdownCase{6, 5, 1}, CountdownCase{5.5f, 5, 0}}) {
        SCOPED_TRACE(c.start);
        PutInPlay();
        game->currentGameState = State::Ready;  // see CountdownFrame
        const int flashesBefore = Flashes();
        game->timeLeft = c.start;
        game->previousSecond = c.start;  // as if the bomb's first second was signalled

        std::vector<std::string> shown;  // each text the clock showed, once
        float flashedAt = -1;
        int frames = 0;
        while (game->currentGameState != State::Transition && frames < 2000) {
            const int flashes = Flashes();
            CountdownFrame();
            ++frames;
            if (Flashes() != flashes) flashedAt = game->timeLeft;
            const std::string& text = screen->clockText->text;
            if (shown.empty() || shown.back() != text) shown.push_back(text);
        }

        // The clock counts whole seconds down to 00:00, one beep per shown second.
        std::vector<std::string> expected;
        for (int s = c.firstShown; s >= 0; --s)
            expected.push_back("00:0" + std::to_string(s));
        EXPECT_EQ(shown, expected);
        EXPECT_EQ(Played("bombTimer"), static_cast<int>(expected.size()));
        // "Flash" once, in the frame the time drops below 6; never for a shorter bomb.
        EXPECT_EQ(Flashes() - flashesBefore, c.flashes);
        if (c.flashes) {
            EXPECT_LT(flashedAt, 6);
            EXPECT_GE(flashedAt, 6 - kDt);
        }
        // Exactly 0 ends the game with the time-up reason.
        EXPECT_EQ(frames, static_cast<int>(c.start / kDt));
        EXPECT_EQ(game->timeLeft, 0);
        EXPECT_EQ(game->currentGameState, State::Transition);
        EXPECT_EQ(game->gameOverText->text, "TIME UP!");
        EXPECT_EQ(Played("explosion"), 1);
        RunFor(2.5f);  // let the game over run out before the next case
        bomb = scene.CreateObject("Bomb");
        game->currentBomb = &bomb->AddComponent<BombInfo>();
    }
    EXPECT_FALSE(ControllerErrors());
}

TEST_F(CountdownTest, FirstFrameOfABombBeepsWhenItsSecondIsNew) {
    game->currentGameState = State::Ready;
    game->timeLeft = 30;
    game->previousSecond = 4;  // the last second signalled on the bomb before
    CountdownFrame();
    EXPECT_EQ(screen->clockText->text, "00:29");
    EXPECT_EQ(Played("bombTimer"), 1);
    CountdownFrame();
    EXPECT_EQ(Played("bombTimer"), 1);
}

// ---- Game over ----------------------------------------------------------------

TEST_F(CountdownTest, GameOverTimeline) {
    struct Cause {
        const char* name;
        std::string reason;
    };
    for (const Cause& cause : {Cause{"module failed", "WRONG!"}, Cause{"time up", "TIME UP!"}}) {
        SCOPED_TRACE(cause.name);
        PutInPlay();
        music->SetVolume(0.8f);
        bomb = scene.CreateObject("Bomb");
        game->currentBomb = &bomb->AddComponent<BombInfo>();
        // A verdict counts for a module of the bomb in play only.
        Object& moduleObject = scene.CreateObject("Wire", bomb.Get());
        moduleObject.SetActive(false);
        module = &moduleObject.AddComponent<ModuleClass>();
        game->modulesToSolve = 3;
        game->modulesSolved = 1;
        Object& step = scene.CreateObject("Step", panel->instructionsStepsPanel.Get());
        ObjectRef stepRef = step;
        panel->instructionSteps = {&step.AddComponent<InstructionUIHelper>()};
        game->availableTools = {Tool::Hand, Tool::Cutter};

        if (cause.reason == "WRONG!") {
            game->ModuleFailed(*module);
        } else {
            game->currentGameState = State::Ready;  // see CountdownFrame
            game->timeLeft = kDt;
            CountdownFrame();
        }

        // At once: banner, everything of play hidden, bar emptied, music halved, boom.
        EXPECT_EQ(game->currentGameState, State::Transition);
        EXPECT_TRUE(game->gameOverObject->ActiveSelf());
        EXPECT_EQ(game->gameOverText->text, cause.reason);
        EXPECT_EQ(game->explosionReasonText->text,
                  cause.reason == "WRONG!" ? "MODULE failed" : "2 left");
        auto& vibrations = dynamic_cast<RecordingVibrator&>(*scene.vibrator).Requests();
        ASSERT_FALSE(vibrations.empty());
        EXPECT_EQ(vibrations.back().milliseconds, 800) << "the game-over shake vibrates 800 ms";
        EXPECT_FALSE(game->showInstructionButton->Owner().ActiveSelf());
        EXPECT_FALSE(panel->instructionStepsParent->ActiveSelf());
        EXPECT_FALSE(toolBar->ActiveSelf());
        EXPECT_FALSE(clock->ActiveSelf());
        EXPECT_EQ(game->rankBarUI->value, 0);
        EXPECT_EQ(game->rankBarProgress, 0);
        EXPECT_FLOAT_EQ(music->volume, 0.4f);
        EXPECT_EQ(Played("explosion"), 1);
        EXPECT_NE(CameraPosition(), kCameraRest);  // the shake has begun

        // The shake is over within 0.15 s, and the camera is exactly where it was.
        RunFor(0.25f);
        EXPECT_EQ(CameraPosition(), kCameraRest);
        // "ExplodeBomb" at 0.5 s: the instruction list is cleared and the bomb is gone.
        EXPECT_TRUE(bomb);
        RunFor(0.25f - kDt);
        EXPECT_TRUE(bomb);
        RunFor(kDt);
        EXPECT_FALSE(bomb);
        EXPECT_FALSE(stepRef);
        EXPECT_TRUE(panel->instructionSteps.empty());
        // "RestartGame" at 2 s: banner hidden, tools emptied, back to the menu.
        RunFor(1.5f - kDt);
        EXPECT_EQ(game->currentGameState, State::Transition);
        EXPECT_TRUE(game->gameOverObject->ActiveSelf());
        RunFor(kDt);
        EXPECT_EQ(game->currentGameState, State::Menu);
        EXPECT_FALSE(game->gameOverObject->ActiveSelf());
        EXPECT_TRUE(game->availableTools.empty());
    }
    EXPECT_FALSE(ControllerErrors());
}

TEST_F(CountdownTest, ShakeUsesTheSharedGeneratorAndEndsAtRest) {
    scene.SeedAll(42);
    Random expected(42);
    game->GameOver();
    // The first offsets are drawn at once, x then y; z stays.
    const float rx = expected.Range(-1.0f, 1.0f), ry = expected.Range(-1.0f, 1.0f);
    EXPECT_EQ(CameraPosition(), Vec3(rx * 0.15f, ry * 0.15f, kCameraRest.z));
    int shaken = 1;
    while (CameraPosition() != kCameraRest && shaken < 100) {
        const Vec3 p = CameraPosition();
        EXPECT_LE(std::abs(p.x), 0.15f);
        EXPECT_LE(std::abs(p.y), 0.15f);
        scene.Step(kDt);
        ++shaken;
    }
    // 0.15 s of frames of 1/64 s: ten shaken frames, then back at rest.
    EXPECT_EQ(shaken, 11);
    EXPECT_EQ(CameraPosition(), kCameraRest);
}

TEST_F(CountdownTest, GameOverStopsRunningRoutinesBeforeItShakes) {
    // A long routine of the controller (a bomb turn, a bar fill) is running.
    game->StartRoutine([](BombGameManager* g) -> Routine {
        for (;;) {
            g->rankBarProgress += 1;
            co_await NextFrame{};
        }
    }(game));
    game->GameOver();
    RunFor(0.5f);
    EXPECT_EQ(game->rankBarProgress, 0);
    EXPECT_EQ(CameraPosition(), kCameraRest);
    EXPECT_EQ(scene.ActiveRoutineCount(), 0);
}

// ---- Second chance ------------------------------------------------------------

TEST_F(CountdownTest, SecondChanceTaken) {
    game->timeLeft = 0;
    game->TimeOver();
    EXPECT_EQ(game->currentGameState, State::ExtraEvent);
    EXPECT_TRUE(window->Owner().ActiveSelf());
    EXPECT_EQ(window->timeText->text, "+20s");
    EXPECT_EQ(Played("explosion"), 1);
    RunFor(1);
    EXPECT_EQ(game->currentGameState, State::ExtraEvent);  // the offer is still open
    EXPECT_FLOAT_EQ(window->timerImage->fillAmount, 0.8f);
    const int resets = static_cast<int>(clockAnimator->TriggersSent().size());

    // The window's button calls its "Use" operation, as content configures it.
    Object& useObject = scene.CreateObject("Use", &window->Owner());
    auto& use = useObject.AddComponent<Button>();
    use.onClick.calls.push_back({ObjectRef(window->Owner()), "ExtraLifeWindow", "Use"});
    use.Click();

    EXPECT_FALSE(window->Owner().ActiveSelf());
    EXPECT_EQ(game->timeLeft, 20);
    ASSERT_EQ(static_cast<int>(clockAnimator->TriggersSent().size()), resets + 1);
    EXPECT_EQ(clockAnimator->TriggersSent().back(), "Reset");
    EXPECT_EQ(game->currentGameState, State::Play);
    EXPECT_TRUE(game->secondChanceUsed);
    EXPECT_EQ(game->reviveCounter, 1);
    EXPECT_EQ(game->reviveRunCounter, 1);
    scene.Step(kDt);
    EXPECT_TRUE(bomb);  // the same bomb goes on
    EXPECT_EQ(CameraPosition(), kCameraRest);
    EXPECT_FALSE(ControllerErrors());
}

// Refusing ends the bomb as the time-up it put off: the banner with the
// time-up text and reason, the bomb gone at 0.5 s, the menu at 2 s. The
// explosion and the shake of TimeOver are not played a second time.
TEST_F(CountdownTest, SecondChanceRefusedByButtonIsATimeUpLoss) {
    game->modulesToSolve = 2;
    game->TimeOver();
    ObjectRef stepRef = panel->instructionSteps.front()->Owner();
    EXPECT_NE(CameraPosition(), kCameraRest);  // the shake is running

    Object& refuseObject = scene.CreateObject("Refuse", &window->Owner());
    auto& refuse = refuseObject.AddComponent<Button>();
    refuse.onClick.calls.push_back({ObjectRef(window->Owner()), "", "Refuse"});
    refuse.Click();
    refuse.Click();  // a second press (or the ring's end) in the same moment: no second loss

    EXPECT_FALSE(window->Owner().ActiveSelf());
    EXPECT_EQ(game->currentGameState, State::Transition);
    EXPECT_TRUE(game->gameOverObject->ActiveSelf());
    EXPECT_EQ(game->gameOverText->text, "TIME UP!");
    EXPECT_EQ(game->explosionReasonText->text, "2 left");
    RunFor(0.5f);
    EXPECT_FALSE(bomb);
    EXPECT_FALSE(stepRef);
    EXPECT_EQ(CameraPosition(), kCameraRest);
    RunFor(1.5f);
    EXPECT_EQ(game->currentGameState, State::Menu);
    EXPECT_EQ(Played("explosion"), 1);
    int long_ = 0;
    for (const VibrationRequest& v : dynamic_cast<RecordingVibrator&>(*scene.vibrator).Requests())
        long_ += v.milliseconds == 800;
    EXPECT_EQ(long_, 1);
    EXPECT_EQ(scene.PendingCallCount(), 0);
    EXPECT_FALSE(ControllerErrors());
}

// The countdown's end opens the offer where the mode being played is listed,
// once per bomb: after a chance taken, the next time-up ends the game.
TEST_F(CountdownTest, TimeUpOpensTheOfferOncePerBombWhereTheModeHasIt) {
    struct Case {
        std::vector<GameMode> modes;
        GameMode playing;
        bool offered;
    };
    for (const Case& c :
         {Case{{}, GameMode::Endless, false}, Case{{GameMode::Endless}, GameMode::Levels, false},
          Case{{GameMode::Endless}, GameMode::Endless, true}}) {
        SCOPED_TRACE(std::string(EnumName(c.playing)) + (c.offered ? ": offered" : ""));
        PutInPlay();
        bomb = scene.CreateObject("Bomb");
        game->currentBomb = &bomb->AddComponent<BombInfo>();
        game->secondChanceUsed = false;  // as SetupNextBomb leaves it
        game->secondChanceModes = c.modes;
        game->gameMode = c.playing;
        game->timeLeft = 2 * kDt;
        Frames(2, kDt);  // the controller's own step counts down, in Play
        ASSERT_EQ(game->timeLeft, 0);
        EXPECT_EQ(game->currentGameState, c.offered ? State::ExtraEvent : State::Transition);
        EXPECT_EQ(window->Owner().ActiveSelf(), c.offered);
        if (c.offered) {
            window->Use();
            EXPECT_EQ(game->currentGameState, State::Play);
            EXPECT_EQ(game->timeLeft, 20);
            game->timeLeft = kDt;
            Frames(1, kDt);
            EXPECT_EQ(game->currentGameState, State::Transition) << "one offer per bomb";
            EXPECT_FALSE(window->Owner().ActiveSelf());
        }
        EXPECT_EQ(game->gameOverText->text, "TIME UP!");
        RunFor(2.5f);
        EXPECT_EQ(game->currentGameState, State::Menu);
    }
    EXPECT_FALSE(ControllerErrors());
}

TEST_F(CountdownTest, SecondChanceTimesOut) {
    // Refused in the first frame that finds the offer's time beyond its duration.
    struct Case {
        float offerDuration;
        int refusedInFrame;
    };
    // A window made after the controller, as in the game's content: in the
    // countdown's frame its own turn in the per-frame pass is still to come
    // (once it has run before, as it has after the first case).
    Object& windowObject = scene.CreateObject("LaterExtraLife", &screen->Owner());
    windowObject.SetActive(false);
    window = &windowObject.AddComponent<ExtraLifeWindow>();
    window->timeText = &scene.CreateObject("Seconds", &windowObject).AddComponent<UIText>();
    window->timerImage = &scene.CreateObject("Ring", &windowObject).AddComponent<UIImage>();
    screen->extraLifeWindow = window;
    // The window opens between frames, or in the countdown's frame: either
    // way its countdown starts with the next frame.
    struct Opening {
        const char* name;
        bool fromCountdown;
    };
    for (Opening opening : {Opening{"between frames", false}, Opening{"by the countdown", true}})
        for (Case c : {Case{0.5f, 34}, Case{0, 2}}) {
            SCOPED_TRACE(std::string(opening.name) + ", " + std::to_string(c.offerDuration));
            PutInPlay();
            bomb = scene.CreateObject("Bomb");
            game->currentBomb = &bomb->AddComponent<BombInfo>();
            window->offerDuration = c.offerDuration;
            game->secondChanceUsed = false;
            if (opening.fromCountdown) {
                game->secondChanceModes = {game->gameMode};
                game->timeLeft = kDt;
                scene.Step(kDt);  // the frame it opens in
                ASSERT_TRUE(window->Owner().ActiveSelf());
            } else {
                game->TimeOver();
            }
            for (int frame = 1; frame < c.refusedInFrame; ++frame) {
                scene.Step(kDt);
                ASSERT_TRUE(window->Owner().ActiveSelf()) << "frame " << frame;
                EXPECT_GE(window->timerImage->fillAmount, -kDt / 0.5f);
            }
            EXPECT_EQ(game->currentGameState, State::ExtraEvent);
            scene.Step(kDt);
            EXPECT_FALSE(window->Owner().ActiveSelf());
            EXPECT_EQ(game->currentGameState, State::Transition);  // the time-up loss
            RunFor(2);
            EXPECT_EQ(game->currentGameState, State::Menu);
            EXPECT_FALSE(bomb);
            EXPECT_EQ(CameraPosition(), kCameraRest);
            game->secondChanceModes.clear();
        }
    EXPECT_FALSE(ControllerErrors());
}

TEST_F(CountdownTest, OfferTextIsTheShortestDecimal) {
    struct Case {
        float seconds;
        const char* text;
    };
    for (Case c :
         {Case{20, "+20s"}, Case{7.5f, "+7.5s"}, Case{12.25f, "+12.25s"}, Case{0.1f, "+0.1s"}}) {
        window->timeToAdd = c.seconds;
        window->Owner().SetActive(true);
        EXPECT_EQ(window->timeText->text, c.text);
        EXPECT_EQ(window->offerTime, 0);
        window->Owner().SetActive(false);
    }
}

TEST_F(CountdownTest, WindowWithoutControllerReportsOnceAndGoesOn) {
    BombGameManager::instance = {};
    window->Owner().SetActive(true);
    window->Use();
    window->Refuse();
    // One line for the window, from the first operation that missed the controller.
    EXPECT_TRUE(scene.log.Contains("ExtraLifeWindow.Use: BombGameManager.instance is empty"));
    EXPECT_FALSE(scene.log.Contains("ExtraLifeWindow.Refuse: BombGameManager.instance is empty"));
    EXPECT_EQ(game->currentGameState, State::Play);
}

}  // namespace
}  // namespace fb::test
