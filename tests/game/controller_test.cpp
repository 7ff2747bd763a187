// The controller's state machine: menu, ready window and play, instruction
// checks, the start of a game at a rank, the tap-release window handlers,
// grouping of instruction steps, delayed calls by name and restart.
#include <functional>
#include <string>
#include <vector>

#include "controller_scene.h"
#include "engine/vibrator.h"
#include "game/modules/crate_event.h"

namespace fb::test {
namespace {

// Records the virtual operations that the flow under test hands on to.
class RecordingGame : public BombGameManager {
    FB_COMPONENT(RecordingGame, BombGameManager)
public:
    // Names of the overrides that ran, in order. The overrides replace the real bodies, so the
    // state and windows stay as the caller left them, and comparing the whole list checks order
    // and number of calls together.
    std::vector<std::string> calls;
    void EndCurrentLevel() override { calls.push_back("EndCurrentLevel"); }
    void LevelUp() override { calls.push_back("LevelUp"); }
    void CompleteLevel() override { calls.push_back("CompleteLevel"); }
    void AnimateBombRemoval() override { calls.push_back("AnimateBombRemoval"); }
    void RestartGame() override { calls.push_back("RestartGame"); }
};
FB_DEFINE_COMPONENT(RecordingGame)

using State = BombGameManager::GameState;

class ControllerTest : public ControllerScene {
protected:
    bool Shown(const ObjectRef& o) const { return o && o->ActiveSelf(); }
    // Leaves exactly one finger, in the given phase, and clears the mouse release, so a handler
    // run next can only be reacting to the touch. The tests call the handler directly after this,
    // with no frame in between.
    void SetTouch(TouchPhase phase) {
        scene.input.touches = {Touch{0, {100, 100}, {0, 0}, phase}};
        scene.input.mouseWentUp = false;
    }
    // Error lines other than a step the panel did not make (the panel reports those itself).
    int ControllerErrors() const {
        // Counts over the whole log of the scene, so the result is a total for the test so far and
        // not for its last step.
        int n = 0;
        for (auto& e : scene.log.entries)
            if (e.level == LogLevel::Error && e.text.find("the panel made no") == std::string::npos)
                ++n;
        return n;
    }
    // The touches must go as well: the reward window treats a touch and a mouse release
    // differently, and a leftover finger could take the wrong path.
    void SetMouseUp() {
        scene.input.touches.clear();
        scene.input.mouseWentUp = true;
    }
};

TEST_F(ControllerTest, MenuThenReadyWindowThenPlay) {
    BombGameManager& g = MakeGame();
    EXPECT_EQ(BombGameManager::instance.Get(), &g);
    EXPECT_EQ(g.currentGameState, State::Menu);
    EXPECT_FLOAT_EQ(g.musicDefaultVolume, 0.8f);
    Frames(1);

    g.StartGame(0);
    EXPECT_EQ(g.currentGameState, State::Ready);
    EXPECT_TRUE(window->Owner().ActiveSelf()) << "the ready window shows the instructions";
    EXPECT_FALSE(button->Owner().ActiveSelf());
    ASSERT_TRUE(g.currentBomb);
    // The bomb in play is a scene object of its own, so solving or exploding it leaves the prefab
    // in the package as it was.
    EXPECT_FALSE(g.currentBomb->Owner().IsPrefab());
    EXPECT_EQ(g.gameScreen->clockText->text, "00:06");
    Frames(3);
    EXPECT_EQ(g.currentGameState, State::Ready) << "nothing but the panel's release starts play";

    // The same call does different things by situation: from Ready it starts play, with the list
    // reopened during play it closes the list, and with always-visible instructions it changes
    // nothing.
    g.OnInstructionsClick();
    EXPECT_EQ(g.currentGameState, State::Play);
    EXPECT_FALSE(window->Owner().ActiveSelf());
    EXPECT_TRUE(button->Owner().ActiveSelf());
    EXPECT_TRUE(group->Owner().ActiveSelf());
    EXPECT_FLOAT_EQ(group->alpha, 1.0f);
    EXPECT_EQ(ControllerErrors(), 0);
}

TEST_F(ControllerTest, AlwaysVisibleInstructionsGoStraightToPlay) {
    BombGameManager& g = MakeGame([&](BombGameManager& b) {
        b.instructionsAlwaysVisible = true;
        b.gameScreen->instructions = gameplayPanel;
    });
    Frames(1);
    // Set by hand so that the check below shows StartGame clearing it; a flag that was false from
    // the start would prove nothing.
    g.gameplayTouchStarted = true;
    g.StartGame(0);
    EXPECT_EQ(g.currentGameState, State::Play);
    EXPECT_FALSE(g.gameplayTouchStarted);
    EXPECT_FALSE(window->Owner().ActiveSelf()) << "no ready window";
    EXPECT_TRUE(gameplayPanel->Owner().ActiveSelf());
    // A release on the gameplay panel keeps the panel and the button as they are.
    g.OnInstructionsClick();
    EXPECT_EQ(g.currentGameState, State::Play);
    EXPECT_FALSE(button->Owner().ActiveSelf());
    EXPECT_TRUE(gameplayPanel->Owner().ActiveSelf());
}

TEST_F(ControllerTest, InstructionChecksRunOutAndDimTheButton) {
    BombGameManager& g = MakeGame([](BombGameManager& b) { b.instructionsChecksAvailable = 1; });
    Frames(1);
    g.StartGame(0);
    g.StartGame(0);  // entering the game state twice leaves one listener
    EXPECT_EQ(button->RuntimeListenerCount(), 1);
    // The count is set anew by each start: two starts with one check available still show 1.
    EXPECT_EQ(g.instructionsChecksNumber->text, "1");
    // Closing the ready window costs no check. The number goes from 1 to 0 only with the button
    // click that follows.
    g.OnInstructionsClick();

    button->Click();  // the button's listener is OnInstructionsButtonClick
    EXPECT_TRUE(g.inGameInstructions);
    EXPECT_EQ(g.instructionsChecksNumber->text, "0");
    EXPECT_TRUE(window->Owner().ActiveSelf());
    EXPECT_EQ(g.currentGameState, State::Play) << "the countdown keeps running";

    g.OnInstructionsClick();
    EXPECT_FALSE(g.inGameInstructions);
    EXPECT_FALSE(window->Owner().ActiveSelf());
    // The button dims when the list closes with no check left. It stays active, so it can still be
    // clicked, and the next click has to be refused by the count.
    EXPECT_FLOAT_EQ(group->alpha, 0.5f);

    button->Click();  // no check left
    EXPECT_FALSE(g.inGameInstructions);
    EXPECT_FALSE(window->Owner().ActiveSelf());
    // The refused click must not count down either, or the number would go to -1.
    EXPECT_EQ(g.currentInstructionsChecksAvailable, 0);
}

TEST_F(ControllerTest, OpenInstructionsAreNotReopened) {
    BombGameManager& g = MakeGame([](BombGameManager& b) { b.instructionsChecksAvailable = 3; });
    Frames(1);
    g.StartGame(0);
    g.OnInstructionsClick();
    g.OnInstructionsButtonClick();
    g.OnInstructionsButtonClick();
    // Two calls, one check spent: 3 - 1 = 2. The second call finds the list already open and must
    // return before it counts, or 1 would be left.
    EXPECT_EQ(g.currentInstructionsChecksAvailable, 2);
}

TEST_F(ControllerTest, StartGameTakesTheExperienceOfTheRank) {
    // A rank starts with the experience at which the one before it ended, so levelId 2 starts at
    // 7. Ids 3 and 9 lie past the last rank: both start at the last threshold, 12, with 12 bombs,
    // as many as the three packages hold together.
    struct Case {
        int levelId;
        int experience;
        bool maxRank;
        size_t bombs;
    };
    // Packages of 3, 4 and 5 bombs: ranks end at 3, 7 and 12.
    for (Case c : {Case{0, 0, false, 3}, Case{1, 3, false, 4}, Case{2, 7, false, 5},
                   Case{3, 12, true, 12}, Case{9, 12, true, 12}}) {
        SCOPED_TRACE("levelId " + std::to_string(c.levelId));
        BombGameManager& g = MakeGame();
        Frames(1);
        // The thresholds are running sums of the package sizes: 3, 3 + 4 = 7, 7 + 5 = 12. The
        // cases rest on them, so a difference here stops the test.
        ASSERT_EQ(g.ranksXP, (std::vector<int>{3, 7, 12}));
        g.StartGame(c.levelId);
        // The level keeps the id it was given, even past the last rank: 9 stays 9 and is not cut
        // to 3.
        EXPECT_EQ(g.currentLevel, c.levelId);
        EXPECT_EQ(g.currentBombAmount, c.experience);
        EXPECT_EQ(g.isMaxRank, c.maxRank);
        EXPECT_EQ(g.rankBarUI->Owner().ActiveSelf(), !c.maxRank);
        EXPECT_EQ(g.rankBarUIMaxed->Owner().ActiveSelf(), c.maxRank);
        EXPECT_EQ(g.currentLevelProgression, 0);
        EXPECT_EQ(g.bombs.size(), c.bombs);
        EXPECT_EQ(g.gameScreen->clockObject->GetComponent<Animator>()->TriggersSent(),
                  std::vector<std::string>{"Reset"});
        // Each case builds its own controller in the same scene. The old one goes before the next
        // is made, so that two never run in the same frame.
        scene.Destroy(&g.Owner());
        scene.FlushDestroyed();
    }
}

TEST_F(ControllerTest, TapReleaseHandlersIgnoreATouchThatBeganBefore) {
    RecordingGame& g = MakeGame<RecordingGame>([](BombGameManager&) {});
    Frames(1);
    struct Handler {
        const char* name;
        std::function<void()> run;
        std::function<bool()> acted;
    };
    // Two handlers show that they acted by a recorded call, the other two by the state they move
    // to, so each row brings its own test for it.
    const Handler handlers[] = {
        {"RankUpUpdate", [&] { g.RankUpUpdate(); }, [&] { return !g.calls.empty(); }},
        {"RewardWindowUpdate", [&] { g.RewardWindowUpdate(); }, [&] { return !g.calls.empty(); }},
        {"ReadyWindowUpdate", [&] { g.ReadyWindowUpdate(); },
         [&] { return g.currentGameState == State::Play; }},
        {"MenuUpdate", [&] { g.MenuUpdate(); }, [&] { return g.currentGameState == State::Ready; }},
    };
    for (const Handler& h : handlers) {
        SCOPED_TRACE(h.name);
        // Calls recorded for the row before would make the next handler look as if it had acted
        // already.
        g.calls.clear();
        // Menu is neutral for all rows: the ready window is judged by Play and the menu by Ready,
        // so neither counts as done at the start.
        g.currentGameState = State::Menu;
        // The finger was already down when the handler first ran.
        for (TouchPhase p : {TouchPhase::Stationary, TouchPhase::Ended}) {
            // No Began is seen here, so the Ended must be ignored. A Began handled for an earlier
            // row must not count for this one.
            SetTouch(p);
            h.run();
            EXPECT_FALSE(h.acted());
        }
        // Began arms the handler, which has to remember it from call to call. Moving or holding
        // the finger does not act yet; only the Ended below does.
        for (TouchPhase p : {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary}) {
            SetTouch(p);
            h.run();
            EXPECT_FALSE(h.acted());
        }
        SetTouch(TouchPhase::Ended);
        h.run();
        EXPECT_TRUE(h.acted()) << "the next complete touch closes the window";
    }
}

TEST_F(ControllerTest, WindowHandlersActOnAMouseRelease) {
    RecordingGame& g = MakeGame<RecordingGame>([](BombGameManager&) {});
    Frames(1);
    // Through the per-frame step in RankUp.
    g.currentGameState = State::RankUp;
    // No handler is called by hand here: the controller's own frame step has to pick it from the
    // RankUp state.
    scene.input.mouseWentUp = true;
    Frames(1);
    EXPECT_EQ(g.calls, std::vector<std::string>{"EndCurrentLevel"});
    EXPECT_FALSE(g.rankUpUI->ActiveSelf());

    // The reward window: a mouse release levels up once the rank's experience is reached.
    struct Case {
        int experience;
        const char* next;
    };
    // The first rank ends at 3: with 2 the game goes on to the next bomb, with 3 it levels up.
    for (Case c : {Case{2, "EndCurrentLevel"}, Case{3, "LevelUp"}}) {
        g.calls.clear();
        // The handler hides the window, so it is shown again for each case; otherwise the check
        // that it closes would pass by itself from the second case on.
        g.rewardUI->SetActive(true);
        g.currentLevel = 0;
        g.currentBombAmount = c.experience;
        SetMouseUp();
        g.RewardWindowUpdate();
        EXPECT_EQ(g.calls, std::vector<std::string>{c.next}) << "experience " << c.experience;
        EXPECT_FALSE(g.rewardUI->ActiveSelf());
    }
    // After a touch it is always the next bomb.
    g.calls.clear();
    // The same experience that led to LevelUp with the mouse, so only the kind of input differs.
    g.currentBombAmount = 3;
    SetTouch(TouchPhase::Began);
    g.RewardWindowUpdate();
    SetTouch(TouchPhase::Ended);
    g.RewardWindowUpdate();
    EXPECT_EQ(g.calls, std::vector<std::string>{"EndCurrentLevel"});
}

TEST_F(ControllerTest, DelayedCallsRunTheConcreteOverride) {
    RecordingGame& g = MakeGame<RecordingGame>([](BombGameManager&) {});
    Frames(1);
    // Delayed calls find their method by a string, so a renamed method would still compile and
    // fail only when the call falls due. ExplodeBomb is not overridden here and must be found
    // through the base class.
    for (const char* name : {"CompleteLevel", "AnimateBombRemoval", "EndCurrentLevel", "LevelUp",
                             "ExplodeBomb", "RestartGame"})
        EXPECT_NE(g.Class().FindOperation(name), nullptr) << name;
    g.CallLater("CompleteLevel", 0.5f);
    g.CallLater("LevelUp", 1.0f);
    // At about 1/60 s a frame, 29 frames end just before the 0.5 s call, and 29 + 32 = 61 frames
    // end just after the 1 s call. Another frame step would need other counts.
    Frames(29);
    EXPECT_TRUE(g.calls.empty());
    Frames(32);
    EXPECT_EQ(g.calls, (std::vector<std::string>{"CompleteLevel", "LevelUp"}));
}

TEST_F(ControllerTest, RestartGameReturnsToTheMenu) {
    // The plain controller is needed here, since RecordingGame would only note the call to
    // RestartGame.
    BombGameManager& g = MakeGame();
    Frames(1);
    g.StartGame(0);
    g.OnInstructionsClick();
    // Tools and banner are set by hand, so that the checks below see RestartGame empty the one and
    // hide the other without a game over before it.
    g.availableTools = {Tool::Cutter};
    g.gameOverObject->SetActive(true);
    g.RestartGame();
    EXPECT_EQ(g.currentGameState, State::Menu);
    EXPECT_FALSE(g.gameOverObject->ActiveSelf());
    EXPECT_TRUE(g.availableTools.empty());
}

TEST_F(ControllerTest, ProgressForcesAllInstructionsTogether) {
    for (int progress : {0, 2}) {
        BombGameManager& g = MakeGame([&](BombGameManager& b) {
            // Starts out false, so a true after the first frame can only come from the progress: 0
            // leaves it off, 2 turns it on.
            b.allInstructionsTogether = false;
            b.playerOverallProgress(progress);
        });
        Frames(1);
        EXPECT_EQ(g.allInstructionsTogether, progress > 0) << "progress " << progress;
        scene.Destroy(&g.Owner());
        scene.FlushDestroyed();
    }
}

TEST_F(ControllerTest, SameKindModulesShareAStep) {
    struct Case {
        std::vector<ModuleSpec> modules;
        size_t steps;
    };
    const ModuleType S = ModuleType::Switch, W = ModuleType::Wire;
    // The flag counts on a module already in the step, not on the one that would join. In the
    // first case c joins although its own flag is false. In the second, a keeps b out, but b lets
    // c in: 2 steps. In the third the wire parts the switches, and c does not go back to join a.
    const Case cases[] = {
        {{{S, 3, true, "a"}, {S, 3, true, "b"}, {S, 3, false, "c"}}, 1},
        {{{S, 3, false, "a"}, {S, 3, true, "b"}, {S, 3, false, "c"}}, 2},
        {{{S, 3, true, "a"}, {W, 3, true, "b"}, {S, 3, true, "c"}}, 3},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("case " + std::to_string(i));
        BombInfo& bomb = MakeBomb("Grouped" + std::to_string(i), cases[i].modules, 3);
        // Grouping looks at neighbours, so the modules have to stay in the order in which the case
        // lists them.
        bomb.fixedModuleOrder = true;
        BombGameManager& g = MakeGame([&](BombGameManager& b) {
            b.levelBombs = {Ref<BombsLevelConfig>(&MakePackage("P" + std::to_string(i), {&bomb}))};
        });
        Frames(1);
        g.StartGame(0);
        // Stops the test here, because the first case goes on to read step 0.
        ASSERT_FALSE(window->instructionSteps.empty()) << "the panel made no step";
        EXPECT_EQ(window->instructionSteps.size(), cases[i].steps);
        if (i == 0) {
            // The second and third switches joined the first step, in order.
            InstructionUIHelper& step = *window->instructionSteps[0];
            ASSERT_TRUE(step.currentItem);
            // One item carries the text of all three switches, in capitals and joined by " > ",
            // and keeps a reference to each of the modules.
            EXPECT_EQ(step.currentItem->styledText->text, "A > B > C");
            EXPECT_EQ(step.currentItem->modules.size(), 3u);
        }
        scene.Destroy(&g.Owner());
        scene.FlushDestroyed();
    }
}

TEST_F(ControllerTest, TheCrateStepComesBeforeItsFirstModule) {
    BombInfo& bomb = MakeBomb("Crated", std::vector<ModuleSpec>(3), 3);
    bomb.fixedModuleOrder = true;
    // Module 0 stays free while 1 and 2 are behind the crate, so the crate step belongs between
    // the first and second module steps.
    for (int k : {1, 2})
        bomb._modules[k]->isBlockedByPanel = true;
    // The crate is a child of the bomb, so that it is copied along with the bomb when the game
    // starts.
    Object& crateObject = scene.CreateObject("Crate", &bomb.Owner());
    auto& crate = crateObject.AddComponent<ModuleCompletionSpecialEvent>();
    crate.modules = {bomb._modules[1], bomb._modules[2]};
    bomb.specialEvent = &crate;
    BombGameManager& g = MakeGame([&](BombGameManager& b) {
        b.levelBombs = {Ref<BombsLevelConfig>(&MakePackage("P", {&bomb}))};
    });
    Frames(1);
    g.StartGame(0);
    ASSERT_FALSE(window->instructionSteps.empty()) << "the instructions panel made no step";
    ASSERT_FALSE(window->openCrateInstructions.empty())
        << "the instructions panel made no crate step";
    // Two modules are blocked by the same crate, yet it gets one step and not one for each module.
    EXPECT_EQ(window->openCrateInstructions.size(), 1u) << "one crate step per crate";
    // The order of the panel's children is read, since the two kinds of step are kept in separate
    // lists that cannot show how they mix.
    std::vector<std::string> order;
    for (auto& child : window->instructionsStepsPanel->Children())
        order.push_back(child->name);
    EXPECT_EQ(order, (std::vector<std::string>{"WindowStep", "WindowCrateStep", "WindowStep",
                                               "WindowStep"}));
    // Opening the crate brings the normal steps back.
    ModuleCompletionSpecialEvent& copy = *g.currentBomb->specialEvent;
    // The listener sits on the crate of the bomb in play, not on the one built above. Calling it
    // stands for opening the crate.
    ASSERT_EQ(copy.completionEvent.listeners.size(), 1u);
    copy.completionEvent.listeners[0]();
    // The normal steps return by a delayed call, so right after the opening it is only pending.
    EXPECT_TRUE(window->IsCallPending("ShowNormalInstructions"));
}

TEST_F(ControllerTest, AReleaseOnReopenedInstructionsDuringAGameOverDoesNotReplay) {
    // The list is reopened, the clock runs out with it open, and the player then
    // releases on the panel: the game over runs its course once.
    BombGameManager& g = MakeGame([](BombGameManager& b) { b.instructionsChecksAvailable = 1; });
    Frames(1);
    g.StartGame(0);
    g.OnInstructionsClick();
    // Spends the only check and leaves the list open over the running countdown.
    g.OnInstructionsButtonClick();
    ASSERT_TRUE(g.inGameInstructions);
    // Less than one frame, so the next frame ends the time while the list is still open.
    g.timeLeft = 0.01f;
    Frames(1);
    ASSERT_EQ(g.currentGameState, State::Transition);

    // Goes through the panel's own touch area instead of calling OnInstructionsClick, so the whole
    // path of a real release is covered.
    window->instructionsTouchScreen->OnPointerUp(PointerEventData{0, {100, 100}, {100, 100}});
    EXPECT_EQ(g.currentGameState, State::Transition) << "the exploding bomb stays out of play";
    // About 2.5 s, enough for the explosion at 0.5 s and the return to the menu at 2 s.
    Frames(150);  // past "ExplodeBomb" and "RestartGame"
    EXPECT_EQ(g.currentGameState, State::Menu);
    // The game-over shake vibrates for 800 ms, so the number of such requests is the number of
    // game overs. A release that put the bomb back in play with its time used up could add a
    // second.
    int gameOvers = 0;
    for (auto& v : dynamic_cast<RecordingVibrator&>(*scene.vibrator).Requests())
        gameOvers += v.milliseconds == 800;
    EXPECT_EQ(gameOvers, 1) << "one game over, one shake";
    EXPECT_EQ(ControllerErrors(), 0);
}

}  // namespace
}  // namespace fb::test
