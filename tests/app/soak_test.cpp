// The built-in game under a long run of random but legal input: taps anywhere
// and on the buttons shown, swipes, mouse drags, the back key and idle frames,
// and, part of the time, the module the list asks for solved, so that runs get
// past the first bomb to later ones, rank-ups and the tools; now and then the
// player waits until the countdown runs out. Now and then a
// module is solved out of turn and, while the bomb ends, its other modules
// give late verdicts (a quick press on a hold button, a meter or pin solved,
// a failure): a verdict after the bomb has ended must change nothing. After
// every frame:
//   - the game state moved only along the state machine's arrows;
//   - during play exactly one bomb exists;
//   - the log has no error line (a second game over of one bomb writes one).
// The wire-order game gets taps on its buttons and wires (the right one part
// of the time), the back key and idle frames; its score is never negative and
// each of its games ends in at most one loss. The two-mode and wire-order runs
// keep the buttons between the games and switch scenes at random moments.
// CI runs a few seeds; scripts/soak.sh runs many (FUSEBOX_SOAK_SEEDS,
// FUSEBOX_SOAK_FRAMES, FUSEBOX_SOAK_FIRST_SEED). A failure names its seed and
// frame, and repeats exactly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "../content/plain_game.h"
#include "app/game_setup.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/state_hash.h"
#include "engine/ui/ui_events.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/modules/button_module_script.h"
#include "game/modules/module_class.h"
#include "game/wireorder/game_manager.h"

namespace fb::test {
namespace {

using State = BombGameManager::GameState;

int EnvOr(const char* name, int fallback) {
    const char* text = std::getenv(name);
    return text && *text ? std::atoi(text) : fallback;
}

// The arrows of the controller's state machine (a state may also stay as it is).
bool Allowed(State from, State to) {
    static const std::set<std::pair<State, State>> arrows = {
        {State::Menu, State::Play},         {State::Menu, State::Ready},
        {State::Ready, State::Play},        {State::Play, State::Transition},
        {State::Transition, State::Ready},  {State::Transition, State::Play},
        {State::Transition, State::RankUp}, {State::RankUp, State::Ready},
        {State::RankUp, State::Play},       {State::Transition, State::Menu},
        {State::Play, State::ExtraEvent},   {State::ExtraEvent, State::Play},
        {State::ExtraEvent, State::Menu},   {State::ExtraEvent, State::Transition},
        {State::Reward, State::Ready},      {State::Reward, State::Play},
        {State::Reward, State::RankUp},
    };
    return from == to || to == State::Reward || arrows.count({from, to}) != 0;
}

// The two-mode controller's arrows besides those: level selection, the way
// back from every screen, and Endless runs ending in the menu.
bool AllowedTwoModes(State from, State to) {
    static const std::set<std::pair<State, State>> arrows = {
        {State::Menu, State::LevelSelection},
        {State::LevelSelection, State::Menu},
        {State::LevelSelection, State::Play},
        {State::Play, State::LevelSelection},
        {State::Transition, State::LevelSelection},
        {State::RankUp, State::LevelSelection},
        {State::Ready, State::Menu},
        {State::Play, State::Menu},
        {State::RankUp, State::Menu},
        {State::Reward, State::Menu},
    };
    return Allowed(from, to) || arrows.count({from, to}) != 0;
}

// Which game a run starts in.
enum class Start {
    Plain,     // the plain controller's game, alone
    TwoModes,  // the built-in game as it ships, with the way to the wire-order game
    WireOrder  // the wire-order scene of the built-in folder, with the way back
};

// The built-in game, driven by a seeded generator of legal input.
class SoakRun {
public:
    explicit SoakRun(uint64_t seed, Start start = Start::Plain)
        : random(static_cast<uint32_t>(seed)),
          twoModes(start != Start::Plain),
          switching(start != Start::Plain) {
        scene.SeedAll(seed);
        scene.log.capture = true;
        scene.log.sink = [](const LogEntry&) {};
        RegisterBuiltInClips(scene);
        std::string message;
        loaded = LoadContentFolder(scene, AllTypes(), twoModes ? FUSEBOX_ASSETS_DIR : PlainGame(),
                                   message, start == Start::WireOrder ? "WireOrder" : "");
        if (!loaded) problem = message;
        // The plain game's run stays in the bomb game: the button that leaves
        // for the other game of the folder is taken away.
        if (Object* leave = scene.Find("MenuCamera/Canvas/Menu/WireOrder"); leave && !switching)
            leave->SetActive(false);
        builder.SetScreenSize(kScreen);
        scene.input.screenSize = kScreen;
        FollowTheScene();
        switches = 0;
    }
    ~SoakRun() {
        BombGameManager::instance = {};
        GameManager::instance = {};
    }

    // Plays until `frames` frames have run or an invariant breaks; true when none broke.
    bool Play(long frames) {
        if (!loaded || (!game && !wires)) return Fail(problem.empty() ? "no controller" : problem);
        while (scene.time.frameCount < frames && problem.empty())
            Act();
        return problem.empty();
    }
    std::string problem;
    std::vector<uint64_t> hashes;  // StateHash after every hashEvery-th frame
    int hashEvery = 0;
    int solved = 0, bombsSeen = 0;
    std::set<State> statesSeen;
    int switches = 0;                                   // scene switches seen
    int wireGames = 0, wireLosses = 0, wireLevels = 0;  // wire-order games, losses, levels won

private:
    static constexpr Vec2 kScreen{1080, 1920};

    float Coordinate(float size) { return std::uniform_real_distribution<float>(0, size)(random); }
    Vec2 AnyPoint() { return {Coordinate(kScreen.x), Coordinate(kScreen.y)}; }
    int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); }

    // One action of a player: some input and the frames it takes.
    void Act() {
        if (switching && Between(0, 399) == 0) {  // the other game, at any moment
            scene.RequestScene(game ? "WireOrder" : "Game");
            return Step();
        }
        if (wires) return ActInWireOrder();
        const int roll = Between(0, 99);
        if (game->currentGameState == State::Play && roll < 25) return Solve();
        if (game->currentGameState == State::Play && roll < 27) return Misplay();
        if (game->currentGameState == State::Play && roll < 28) return WaitForTimeUp();
        if (game->currentGameState != State::Play && game->currentBomb && roll < 3)
            return LateVerdict();
        if (roll < 45) return Tap(ButtonPoint());
        if (roll < 60) return Tap(AnyPoint());
        if (roll < 70) return Swipe(AnyPoint(), AnyPoint(), Between(1, 12));
        if (roll < 78) return Drag(AnyPoint(), AnyPoint(), Between(1, 8));
        if (roll < 81) {
            builder.KeyPressed(Key::Escape);
            return Step();
        }
        for (int n = Between(1, 40); n > 0 && problem.empty(); --n)
            Step();
    }

    // The wire-order game: the right wire part of the time, so that levels are
    // won; any button or wire (a wrong one explodes the bomb), anywhere, the
    // back key, idle frames.
    void ActInWireOrder() {
        const int roll = Between(0, 99);
        if (roll < 30) return CutTheRightWire();
        if (roll < 60) return Tap(ButtonPoint());
        if (roll < 68) return Tap(AnyPoint());
        if (roll < 70) {
            builder.KeyPressed(Key::Escape);
            return Step();
        }
        for (int n = Between(1, 40); n > 0 && problem.empty(); --n)
            Step();
    }

    void CutTheRightWire() {
        const size_t cut = static_cast<size_t>(wires->wireCut);
        if (!wires->enableCountdown || cut >= wires->finalOrder.size()) return Step();
        const size_t slot = static_cast<size_t>(wires->finalOrder[cut]);
        if (slot >= wires->wiresButtons.size() || !wires->wiresButtons[slot]) return Step();
        if (auto at = UIScreenPoint(wires->wiresButtons[slot]->Owner())) return Tap(*at);
        Step();
    }

    // The centre of a button or touch area on the screen now, else anywhere.
    Vec2 ButtonPoint() {
        std::vector<Vec2> points;
        for (auto& root : scene.Roots())
            for (UIPointerTarget* t : root->GetComponentsInChildren<UIPointerTarget>())
                if (t->IsActiveAndEnabled())
                    if (auto p = UIScreenPoint(t->Owner())) points.push_back(*p);
        if (points.empty()) return AnyPoint();
        return points[static_cast<size_t>(Between(0, static_cast<int>(points.size()) - 1))];
    }

    // The module the list asks for next, solved as its player would solve it.
    void Solve() {
        ModuleClass* next = game->ModuleAt(game->modulesSolved);
        if (next && next->moduleActive && !next->IsCompleted() && !game->inGameInstructions) {
            next->CompletedModule();
            ++solved;
        }
        Step();
    }

    // The player stops and the countdown runs out: the game over, or the
    // second-chance window where the mode offers it.
    void WaitForTimeUp() {
        for (int n = 0; n < 60 * 180 && game->currentGameState == State::Play && problem.empty();
             ++n)
            Step();
    }

    // A module other than the one the list asks for, solved out of turn; then,
    // while the game over runs, the bomb's other modules speak late.
    void Misplay() {
        ModuleClass* expected = game->ModuleAt(game->modulesSolved);
        std::vector<ModuleClass*> others = BombModules();
        std::erase_if(others, [&](ModuleClass* m) { return m == expected || m->IsCompleted(); });
        if (others.empty()) return Step();
        others[static_cast<size_t>(Between(0, static_cast<int>(others.size()) - 1))]
            ->CompletedModule();
        Step();
        for (int n = Between(1, 3); n > 0 && problem.empty(); --n)
            LateVerdict();
    }

    // A module of the bomb that is no longer in play gives a verdict: a quick
    // press on it (a hold button fails), or a verdict reported directly. The
    // controller must not change in that moment.
    void LateVerdict() {
        std::vector<ModuleClass*> modules = BombModules();
        if (modules.empty()) return Step();
        ModuleClass& module =
            *modules[static_cast<size_t>(Between(0, static_cast<int>(modules.size()) - 1))];
        if (Between(0, 1) == 0) {
            if (auto at = ScreenPointOf(module)) return Tap(*at);
            return Step();
        }
        const State before = game->currentGameState;
        const int solvedBefore = game->modulesSolved;
        if (before == State::Play) return Step();  // not late: the verdict would count
        auto* button = dynamic_cast<ButtonModuleScript*>(&module);
        const int verdict = Between(0, 2);
        if (button && button->haveToHold && verdict == 0)
            button->Use();  // a release shorter than the hold: a failure
        else if (verdict == 1)
            module.FailedModule();
        else
            module.CompletedModule();
        if (game->currentGameState != before || game->modulesSolved != solvedBefore)
            return (void)Fail(std::string("a late verdict of ") + module.Owner().name +
                              " changed the game in " + EnumName(before));
        Step();
    }

    std::vector<ModuleClass*> BombModules() {
        std::vector<ModuleClass*> modules;
        if (BombInfo* bomb = game->currentBomb.Get())
            for (const Ref<ModuleClass>& m : bomb->_modules)
                if (m) modules.push_back(m.Get());
        return modules;
    }

    // Where the module is drawn on the screen, when it is in front of the camera.
    std::optional<Vec2> ScreenPointOf(const ModuleClass& module) {
        const Camera* camera = Camera::Main(scene);
        if (!camera) return std::nullopt;
        const Vec3 p = camera->WorldToScreenPoint(module.Owner().Position(), kScreen);
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x >= kScreen.x || p.y >= kScreen.y)
            return std::nullopt;
        return Vec2(p.x, p.y);
    }

    void Tap(Vec2 at) {
        builder.FingerDown(0, at);
        Step();
        builder.FingerUp(0, at);
        Step();
    }
    void Swipe(Vec2 from, Vec2 to, int steps) {
        builder.FingerDown(0, from);
        Step();
        for (int i = 1; i < steps; ++i) {
            builder.FingerMove(0, from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        builder.FingerUp(0, to);
        Step();
    }
    void Drag(Vec2 from, Vec2 to, int steps) {
        builder.MouseButton(true, from);
        Step();
        for (int i = 1; i <= steps; ++i) {
            builder.MouseMove(from + (to - from) * (static_cast<float>(i) / steps));
            Step();
        }
        builder.MouseButton(false, to);
        Step();
    }

    void Step() {
        if (!problem.empty()) return;
        scene.input = builder.NextFrame();
        scene.Step(1.0f / 60);
        if (hashEvery > 0 && scene.time.frameCount % hashEvery == 0)
            hashes.push_back(StateHash(scene));
        FollowTheScene();
        if (game) CheckBombGame();
        if (wires) CheckWireOrder();
        CheckLog();
    }

    // After a scene switch the other game's controller plays; its checks start afresh.
    void FollowTheScene() {
        BombGameManager* nowGame = BombGameManager::instance.Get();
        GameManager* nowWires = GameManager::instance.Get();
        if (nowGame == game && nowWires == wires) return;
        game = nowGame;
        wires = nowWires;
        ++switches;
        if (game) state = game->currentGameState;
        lastBomb = nullptr;
        camera = GameManager::Cameras::Menu;
        lossesThisGame = 0;
    }

    void CheckWireOrder() {
        if (wires->currentScore < 0)
            return (void)Fail("the wire-order score is " + std::to_string(wires->currentScore));
        // A game starts when the game view opens from another view.
        if (wires->currentCamera == GameManager::Cameras::Game &&
            camera != GameManager::Cameras::Game) {
            ++wireGames;
            lossesThisGame = 0;
        }
        camera = wires->currentCamera;
    }

    void CheckLog() {
        for (; checkedEntries < scene.log.entries.size(); ++checkedEntries) {
            const LogEntry& e = scene.log.entries[checkedEntries];
            if (e.level == LogLevel::Error) return (void)Fail("error: " + e.text);
            if (!wires || e.level != LogLevel::Line) continue;
            if (e.text.rfind("DISARMED BOMB", 0) == 0) ++wireLevels;
            if (e.text != "LOSE") continue;
            ++wireLosses;
            if (++lossesThisGame > 1) return (void)Fail("a second loss in one wire-order game");
        }
    }

    void CheckBombGame() {
        const State now = game->currentGameState;
        statesSeen.insert(now);
        if (!(twoModes ? AllowedTwoModes(state, now) : Allowed(state, now)))
            return (void)Fail(std::string("the state went from ") + EnumName(state) + " to " +
                              EnumName(now));
        state = now;
        int bombs = 0;
        for (auto& root : scene.Roots())
            for (BombInfo* b : root->GetComponentsInChildren<BombInfo>(true))
                bombs += !b->Owner().IsBeingDestroyed();
        if (now == State::Play && bombs != 1)
            return (void)Fail("play with " + std::to_string(bombs) + " bombs");
        if (game->currentBomb && game->currentBomb.Get() != lastBomb) {
            lastBomb = game->currentBomb.Get();
            ++bombsSeen;
        }
    }

    bool Fail(const std::string& what) {
        if (problem.empty())
            problem = "frame " + std::to_string(scene.time.frameCount) + ": " + what;
        return false;
    }

    Scene scene;
    InputBuilder builder;
    std::mt19937 random;
    bool twoModes = false;
    bool switching = false;           // random scene switches, and the buttons between the games
    BombGameManager* game = nullptr;  // the bomb game's controller, while it plays
    GameManager* wires = nullptr;     // the wire-order game's, while it plays
    GameManager::Cameras camera = GameManager::Cameras::Menu;
    int lossesThisGame = 0;
    State state = State::Menu;
    const BombInfo* lastBomb = nullptr;
    size_t checkedEntries = 0;
    bool loaded = false;
};

TEST(SoakTest, RandomInputKeepsTheGameConsistent) {
    const int first = EnvOr("FUSEBOX_SOAK_FIRST_SEED", 1);
    const int seeds = EnvOr("FUSEBOX_SOAK_SEEDS", 3);
    const int frames = EnvOr("FUSEBOX_SOAK_FRAMES", 15000);
    int solved = 0, bombs = 0;
    std::set<State> states;
    for (int seed = first; seed < first + seeds; ++seed) {
        SoakRun run(static_cast<uint64_t>(seed));
        EXPECT_TRUE(run.Play(frames)) << "seed " << seed << ", " << run.problem;
        solved += run.solved;
        bombs += run.bombsSeen;
        states.insert(run.statesSeen.begin(), run.statesSeen.end());
    }
    // The runs got somewhere: modules solved, bombs after the first, a rank-up.
    EXPECT_GT(solved, 10);
    EXPECT_GT(bombs, seeds);
    EXPECT_TRUE(states.count(State::RankUp)) << "no run reached a rank-up";
}

TEST(SoakTest, RandomInputKeepsTheTwoModeGameConsistent) {
    const int first = EnvOr("FUSEBOX_SOAK_FIRST_SEED", 1);
    // Six runs: with the menu's DAILY, settings and WIRES buttons taking their
    // share of the random taps, three runs do not always let an Endless clock
    // run out (the second-chance window).
    const int seeds = EnvOr("FUSEBOX_SOAK_SEEDS", 6);
    const int frames = EnvOr("FUSEBOX_SOAK_FRAMES", 15000);
    int solved = 0, switches = 0;
    std::set<State> states;
    for (int seed = first; seed < first + seeds; ++seed) {
        SoakRun run(static_cast<uint64_t>(seed), Start::TwoModes);
        EXPECT_TRUE(run.Play(frames)) << "seed " << seed << ", " << run.problem;
        solved += run.solved;
        switches += run.switches;
        states.insert(run.statesSeen.begin(), run.statesSeen.end());
    }
    EXPECT_GT(solved, 10);
    EXPECT_GT(switches, seeds) << "the runs stayed in one game";
    for (State s : {State::LevelSelection, State::Ready, State::Play, State::ExtraEvent})
        EXPECT_TRUE(states.count(s)) << "no run reached " << EnumName(s);
}

TEST(SoakTest, RandomInputKeepsTheWireOrderGameConsistent) {
    const int first = EnvOr("FUSEBOX_SOAK_FIRST_SEED", 1);
    const int seeds = EnvOr("FUSEBOX_SOAK_SEEDS", 3);
    const int frames = EnvOr("FUSEBOX_SOAK_FRAMES", 15000);
    int games = 0, losses = 0, levels = 0, switches = 0;
    for (int seed = first; seed < first + seeds; ++seed) {
        SoakRun run(static_cast<uint64_t>(seed), Start::WireOrder);
        EXPECT_TRUE(run.Play(frames)) << "seed " << seed << ", " << run.problem;
        games += run.wireGames;
        losses += run.wireLosses;
        levels += run.wireLevels;
        switches += run.switches;
    }
    // Games were played, won past a level and lost, and the runs went to the
    // bomb game and back.
    EXPECT_GT(games, seeds);
    EXPECT_GT(levels, seeds);
    EXPECT_GT(losses, 0);
    EXPECT_GT(switches, seeds);
}

// Two runs of one seed agree on the whole state, compared every 20 frames. The
// runs take turns: the game's controller is one per process (`instance`).
TEST(SoakTest, TheSameSeedReplaysFrameByFrame) {
    auto hashes = [](uint64_t seed) {
        SoakRun run(seed);
        run.hashEvery = 20;
        EXPECT_TRUE(run.Play(2000)) << run.problem;
        return run.hashes;
    };
    const std::vector<uint64_t> a = hashes(9), b = hashes(9);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "the runs part by frame " << (i + 1) * 20;
    EXPECT_NE(a.front(), a.back());
    EXPECT_NE(hashes(10), a) << "another seed plays another game";
}

}  // namespace
}  // namespace fb::test
