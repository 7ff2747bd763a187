// The whole logic frame of the built-in game with its largest bomb in play: the
// input snapshot, the scene's step and the UI model the renderer would draw
// (nothing is drawn). And the ray cast of a tap on that bomb, whose colliders
// sit several levels down the bomb's tree.
#include <benchmark/benchmark.h>

#include <string>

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

// The built-in game, in play on its largest bomb at the third rank.
class GameInPlay {
public:
    explicit GameInPlay(uint64_t seed) {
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
        Tap("MainCamera/Canvas/Game/InstructionsWindow/TouchArea");
        Frames(2);
        game = BombGameManager::instance.Get();
        ok =
            game && game->currentGameState == BombGameManager::GameState::Play && game->currentBomb;
        if (!ok) problem = "the game did not reach play";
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

// A seed whose first bomb of the third rank is the largest bomb.
std::unique_ptr<GameInPlay> LargestBombInPlay(std::string& problem) {
    for (uint64_t seed = 1; seed < 64; ++seed) {
        auto game = std::make_unique<GameInPlay>(seed);
        if (!game->ok) {
            problem = game->problem;
            return nullptr;
        }
        if (game->BombName() == LargestBomb(game->scene)) return game;
    }
    problem = "no seed puts the largest bomb first";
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
void BM_TapFramesLargestBomb(benchmark::State& state) {
    std::string problem;
    auto game = LargestBombInPlay(problem);
    if (!game) return state.SkipWithError(problem.c_str());
    Object* body = game->game->currentBomb->Owner().FindChild("Body");
    if (!body) return state.SkipWithError("the bomb has no Body");
    Vec2 at(Camera::Main(game->scene)
                ->WorldToScreenPoint(body->Position(), game->scene.input.screenSize));
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 300 == 0) game->Rewind();
        game->builder.FingerDown(0, at);
        game->Frame();
        game->builder.FingerUp(0, at);
        game->Frame();
    }
    const bool inPlay = game->game->currentGameState == BombGameManager::GameState::Play;
    state.SetLabel(inPlay ? "still in play" : "the game left play");
}
BENCHMARK(BM_TapFramesLargestBomb)->Unit(benchmark::kMicrosecond);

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
