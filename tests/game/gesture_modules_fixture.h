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
#include "module_fixture.h"

namespace fb::test {

class GestureModulesTest : public SceneTest {
protected:
    GestureModulesTest() {
        LoadBuiltIn(scene, {"Keypad", "Clock", "PressureMeter", "PullPin", "Crate"},
                    {"data/PressureFill.json"});
        game = &ControllerInPlay(scene);
        game->pressButton = "pressButton";
        game->pressKeypad = "pressKeypad";
        game->switchToggle = "switchToggle";
        audio = dynamic_cast<NullAudioBackend*>(scene.audio.get());
        for (const char* clip : {"pressButton", "pressKeypad", "switchToggle", "modulePress"})
            audio->RegisterClip(clip, 0.05f);
        camera = &MainCameraAt(scene, -4);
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
