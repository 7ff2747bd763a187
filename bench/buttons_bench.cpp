// Frame cost of a bomb of button-like modules (tests/content/buttons): idle,
// and while the hold button is held (it casts a ray every frame of a press).
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {
namespace {

std::string Read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The bomb, created in front of a camera, with a controller in Play whose own
// steps are off; `holding` keeps a finger down on the hold button.
void FrameOfButtonsBomb(benchmark::State& state, bool holding) {
    Scene scene;
    scene.log.capture = true;  // the controller's own screens are not there
    RegisterBuiltInClips(scene);
    const std::string root = std::string(FUSEBOX_ASSETS_DIR) + "/../tests";
    LoadResult loaded = LoadContent(
        scene, AllTypes(),
        {{"ButtonsBomb.json", Read(root + "/content/buttons/prefabs/ButtonsBomb.json")},
         {"ScrewBurst.json", Read(root + "/../assets/prefabs/modules/ScrewBurst.json")}});
    if (!loaded.ok) {
        state.SkipWithError(loaded.problem.Message().c_str());
        return;
    }
    Object& c = scene.CreateObject("Controller");
    auto& game = c.AddComponent<BombGameManager>();
    game.SetEnabled(false);
    BombGameManager::instance = &game;
    game.currentGameState = BombGameManager::GameState::Play;
    game.levelTime = 60;
    Object& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, -8.5f};
    cam.AddComponent<Camera>();
    // The back face, with the hold button, towards the camera; no panel over it.
    Object* bomb =
        scene.Instantiate(*scene.FindPrefab("ButtonsBomb"), Vec3(0, 0, 0), Euler(0, 180, 0));
    scene.Destroy(bomb->FindChild("ScrewsPanel"));
    scene.Step(1.0f / 60);
    scene.Step(1.0f / 60);
    if (holding) scene.input.touches = {Touch{0, {540, 960}, {0, 0}, TouchPhase::Began}};
    scene.Step(1.0f / 60);
    if (holding) scene.input.touches = {Touch{0, {540, 960}, {0, 0}, TouchPhase::Stationary}};
    for (auto _ : state)
        scene.Step(1.0f / 60);
    BombGameManager::instance = {};
}

void BM_FrameOfButtonsBombIdle(benchmark::State& state) {
    FrameOfButtonsBomb(state, false);
}
void BM_FrameOfButtonsBombWhileHolding(benchmark::State& state) {
    FrameOfButtonsBomb(state, true);
}
BENCHMARK(BM_FrameOfButtonsBombIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameOfButtonsBombWhileHolding)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace fb
