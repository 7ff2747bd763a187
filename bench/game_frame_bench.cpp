// The whole logic frame of the built-in game with its largest bomb in play: the
// input snapshot, the scene's step and the UI model the renderer would draw
// (nothing is drawn). And the ray cast of a tap on that bomb, whose colliders
// sit several levels down the bomb's tree.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/game_setup.h"
#include "engine/input.h"
#include "engine/physics/physics.h"
#include "engine/scene.h"
#include "engine/ui/draw_list.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"

namespace fb {
namespace {

constexpr float kFrame = 1.0f / 60;
// Experience that reaches the third rank, whose package holds the largest bombs.
constexpr int kThirdRankExperience = 7;

int CountObjects(const Object& o) {
    int n = 1;
    for (auto& child : o.Children())
        n += CountObjects(*child);
    return n;
}

// The bomb template with the most objects.
std::string LargestBomb(const Scene& scene) {
    std::string name;
    int most = 0;
    for (auto& p : scene.Prefabs())
        if (p->GetComponent<BombInfo>() && CountObjects(*p) > most) {
            most = CountObjects(*p);
            name = p->name;
        }
    return name;
}

// The built-in game, in play on a level's first bomb: the menu's Play opens
// level selection, where the level is started as its button would.
class GameInPlay {
public:
    GameInPlay(uint64_t seed, int level) {
        scene.log.sink = [](const LogEntry&) {};
        scene.SeedAll(seed);
        RegisterBuiltInClips(scene);
        scene.settings->SetInt("PlayerOverallProgressNormal", kThirdRankExperience);
        scene.input.screenSize = {1080, 1920};
        builder.SetScreenSize({1080, 1920});
        ok = LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, problem);
        if (!ok) return;
        Frames(2);
        Tap("MenuCamera/Canvas/Menu/Play");
        Frames(2);
        game = BombGameManager::instance.Get();
        if (!ok) return;
        if (!game || game->currentGameState != BombGameManager::GameState::LevelSelection) {
            ok = false;
            problem = "the menu's Play did not open level selection";
            return;
        }
        game->StartGame(level);
        Frames(2);
        // A level whose list stays in view plays at once; else a tap on the
        // list's window starts the clock (a tap where no window is would
        // reach the bomb's modules).
        if (game->currentGameState == BombGameManager::GameState::Ready) {
            Tap("MainCamera/Canvas/Game/InstructionsWindow/TouchArea");
            Frames(2);
        }
        ok = ok && game->currentGameState == BombGameManager::GameState::Play && game->currentBomb;
        if (!ok && problem.empty())
            problem =
                std::string("the game did not reach play: ") + EnumName(game->currentGameState);
    }

    void Frame() {
        scene.input = builder.NextFrame();
        scene.Step(kFrame);
        benchmark::DoNotOptimize(CollectUIDrawList(scene).size());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            Frame();
    }
    // Keeps the countdown from running out while the benchmark loops.
    void Rewind() { game->timeLeft = game->levelTime; }
    std::string BombName() const { return game->currentBomb->Owner().name; }

    Scene scene;
    InputBuilder builder;
    BombGameManager* game = nullptr;
    bool ok = false;
    std::string problem;

private:
    void Tap(const std::string& path) {
        Object* o = scene.Find(path);
        std::optional<Vec2> at = o ? UIScreenPoint(*o) : std::nullopt;
        if (!at) {
            ok = false;
            problem = "no widget " + path;
            return;
        }
        builder.FingerDown(0, *at);
        Frame();
        builder.FingerUp(0, *at);
        Frame();
    }
};

// The levels whose package holds the bomb named `bomb`.
std::vector<int> LevelsWithBomb(const BombGameManager& game, const std::string& bomb) {
    std::vector<int> levels;
    for (size_t i = 0; i < game.levelBombs.size(); ++i)
        if (const BombsLevelConfig* config = game.levelBombs[i].Get())
            for (const ObjectRef& b : config->GetBombsArray())
                if (b && b->name == bomb) {
                    levels.push_back(static_cast<int>(i));
                    break;
                }
    return levels;
}

// A level and seed whose first bomb is the largest bomb; the search is made
// once and its answer reused by every bench.
std::unique_ptr<GameInPlay> LargestBombInPlay(std::string& problem) {
    static int foundLevel = -1;
    static uint64_t foundSeed = 0;
    if (foundLevel >= 0) {
        auto game = std::make_unique<GameInPlay>(foundSeed, foundLevel);
        if (game->ok) return game;
        problem = game->problem;
        return nullptr;
    }
    auto first = std::make_unique<GameInPlay>(1, 0);
    if (!first->ok) {
        problem = first->problem;
        return nullptr;
    }
    const std::string largest = LargestBomb(first->scene);
    for (int level : LevelsWithBomb(*first->game, largest))
        for (uint64_t seed = 1; seed < 32; ++seed) {
            auto game = std::make_unique<GameInPlay>(seed, level);
            if (!game->ok) {
                problem = game->problem;
                return nullptr;
            }
            if (game->BombName() == largest) {
                foundLevel = level;
                foundSeed = seed;
                return game;
            }
        }
    problem = "no level and seed put the largest bomb (" + largest + ") first";
    return nullptr;
}

void BM_LogicFrameLargestBomb(benchmark::State& state) {
    std::string problem;
    auto game = LargestBombInPlay(problem);
    if (!game) return state.SkipWithError(problem.c_str());
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 600 == 0) game->Rewind();
        game->Frame();
    }
    state.SetLabel(game->BombName() + ", " + std::to_string(CollectUIDrawList(game->scene).size()) +
                   " UI items");
}
BENCHMARK(BM_LogicFrameLargestBomb)->Unit(benchmark::kMicrosecond);

// Two frames of a tap on the bomb's body, between its modules: the finger goes
// down in one frame and up in the next, and every module asks the ray cast
// whether the tap was on it.
// Taps the bomb in play (its Body) once an iteration: the press frame and the
// release frame. False, with the bench's error set, when it cannot.
bool TapPairs(benchmark::State& state, GameInPlay& game) {
    Object* body = game.game->currentBomb->Owner().FindChild("Body");
    if (!body) {
        state.SkipWithError("the bomb has no Body");
        return false;
    }
    Vec2 at(Camera::Main(game.scene)
                ->WorldToScreenPoint(body->Position(), game.scene.input.screenSize));
    // Each frame of the pair is timed on its own too: the press and the
    // release have separate budgets.
    using Clock = std::chrono::steady_clock;
    Clock::duration press{}, release{};
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 300 == 0) game.Rewind();
        game.builder.FingerDown(0, at);
        const Clock::time_point begin = Clock::now();
        game.Frame();
        const Clock::time_point middle = Clock::now();
        game.builder.FingerUp(0, at);
        game.Frame();
        release += Clock::now() - middle;
        press += middle - begin;
    }
    const auto micros = [&](Clock::duration d) {
        return std::chrono::duration<double, std::micro>(d).count() / std::max(frames, 1);
    };
    state.counters["press_us"] = micros(press);
    state.counters["release_us"] = micros(release);
    if (game.game->currentGameState != BombGameManager::GameState::Play) {
        state.SkipWithError("the game left play");
        return false;
    }
    return true;
}

void BM_TapFramesLargestBomb(benchmark::State& state) {
    std::string problem;
    auto game = LargestBombInPlay(problem);
    if (!game) return state.SkipWithError(problem.c_str());
    TapPairs(state, *game);
}
BENCHMARK(BM_TapFramesLargestBomb)->Unit(benchmark::kMicrosecond);

// The same tap pair with more bombs of modules in the scene: copies of the
// largest bomb beside the one in play, whose modules all ask whether the tap
// landed on them. The cost should grow no faster than the number of modules.
void BM_TapPairWithBombs(benchmark::State& state) {
    std::string problem;
    auto game = LargestBombInPlay(problem);
    if (!game) return state.SkipWithError(problem.c_str());
    Object& bomb = game->game->currentBomb->Owner();
    const Object* original = game->scene.FindPrefab(bomb.name);
    if (!original) return state.SkipWithError("the bomb in play has no template");
    const int bombs = static_cast<int>(state.range(0));
    for (int i = 1; i < bombs; ++i)
        game->scene.Instantiate(*original, bomb.Position() + Vec3(0, 0, 40.0f * i), bomb.Rotation(),
                                bomb.Parent());
    game->Frames(2);
    if (!TapPairs(state, *game)) return;
    state.SetLabel(std::to_string(bombs) + " bombs");
}
BENCHMARK(BM_TapPairWithBombs)->Arg(1)->Arg(4)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

// A tap on each module of the bomb in turn, cast as a module asks it: through
// the main camera, nearest hit among all colliders of the scene.
void BM_RaycastNestedBomb(benchmark::State& state) {
    std::string problem;
    auto game = LargestBombInPlay(problem);
    if (!game) return state.SkipWithError(problem.c_str());
    Camera* camera = Camera::Main(game->scene);
    std::vector<Vec2> points;
    for (auto& child : game->game->currentBomb->Owner().Children())
        if (const Collider* c = child->GetComponentInChildren<Collider>())
            points.push_back(Vec2(camera->WorldToScreenPoint(c->Owner().TransformPoint(c->center),
                                                             game->scene.input.screenSize)));
    size_t i = 0;
    for (auto _ : state) {
        game->scene.ObjectsMoved();  // a cast of its own, not the answer shared in the frame
        benchmark::DoNotOptimize(RaycastFromMainCamera(game->scene, points[i]));
        i = (i + 1) % points.size();
    }
    state.SetLabel(std::to_string(points.size()) + " points on " + game->BombName());
}
BENCHMARK(BM_RaycastNestedBomb)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fb
