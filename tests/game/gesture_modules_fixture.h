#pragma once
// A controller in Play (its own frame steps off, so only the modules run), a
// main camera looking at the origin, and the module prefabs of the keypad,
// clock, pressure meter, pull pin and crate loaded from the built-in assets.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "app/game_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/null_audio.h"
#include "engine/content/loader.h"
#include "engine/render/camera.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"

namespace fb::test {

inline std::string ReadBuiltInAsset(const std::string& relative) {
    std::ifstream in(std::string(FUSEBOX_TESTS_DIR) + "/../assets/" + relative, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class GestureModulesTest : public SceneTest {
protected:
    GestureModulesTest() {
        std::vector<ContentFile> files = {
            {"data/PressureFill.json", ReadBuiltInAsset("data/PressureFill.json")}};
        for (const char* name : {"Keypad", "Clock", "PressureMeter", "PullPin", "Crate"}) {
            std::string path = std::string("prefabs/modules/") + name + ".json";
            files.push_back({path, ReadBuiltInAsset(path)});
        }
        LoadResult loaded = LoadContent(scene, AllTypes(), files);
        EXPECT_TRUE(loaded.ok) << loaded.problem.Message();

        Object& c = scene.CreateObject("Controller");
        game = &c.AddComponent<BombGameManager>();
        game->SetEnabled(false);
        BombGameManager::instance = game;
        game->currentGameState = BombGameManager::GameState::Play;
        game->bombAudioSource = &c.AddComponent<AudioSource>();
        game->pressButton = "pressButton";
        game->pressKeypad = "pressKeypad";
        game->switchToggle = "switchToggle";
        game->tipsText = &scene.CreateObject("Tips").AddComponent<UIText>();
        audio = dynamic_cast<NullAudioBackend*>(scene.audio.get());
        for (const char* clip : {"pressButton", "pressKeypad", "switchToggle"})
            audio->RegisterClip(clip, 0.05f);

        Object& cam = scene.CreateObject("Camera");
        cam.tag = "MainCamera";
        cam.transform.localPosition = {0, 0, -4};
        camera = &cam.AddComponent<Camera>();
    }
    ~GestureModulesTest() override { BombGameManager::instance = {}; }

    // A copy of a module prefab, placed at the origin facing the camera.
    Object& Place(const char* prefab) {
        Object* p = scene.FindPrefab(prefab);
        EXPECT_NE(p, nullptr) << prefab;
        return *scene.Instantiate(*p);
    }
    // The module is the one the controller expects next (or not).
    void Expect(ModuleClass* next, ModuleClass* other = nullptr) {
        Object& bomb = scene.CreateObject("Bomb");
        auto& info = bomb.AddComponent<BombInfo>();
        info._modules = {Ref<ModuleClass>(next), Ref<ModuleClass>(other)};
        game->currentBomb = &info;
        game->modulesOrder = {0, 1};
        game->modulesToSolve = 2;
        game->modulesSolved = 0;
    }
    Vec2 ScreenPoint(const Object& o) const {
        return Vec2(camera->WorldToScreenPoint(o.Position(), scene.input.screenSize));
    }
    // One frame with the first finger in `phase` at `at`.
    void Finger(TouchPhase phase, Vec2 at) {
        scene.input.touches = {Touch{0, at, {0, 0}, phase}};
        Frames(1);
        scene.input.touches.clear();
    }
    // Frames with the finger held still.
    void Hold(Vec2 at, int frames) {
        for (int i = 0; i < frames; ++i) {
            scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Stationary}};
            Frames(1);
        }
        scene.input.touches.clear();
    }
    std::vector<std::string> Clips() const {
        std::vector<std::string> out;
        for (auto& r : audio->Requests())
            out.push_back(r.clip);
        return out;
    }
    bool Logged(const std::string& text) const {
        for (auto& e : scene.log.entries)
            if (e.text == text) return true;
        return false;
    }

    BombGameManager* game;
    NullAudioBackend* audio;
    Camera* camera;
};

}  // namespace fb::test
