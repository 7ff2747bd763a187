#pragma once
// What the module tests build their scenes from: the game controller the
// modules report to, a main camera looking at the origin, and the module
// prefabs read from the built-in assets.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "app/game_setup.h"
#include "engine/audio/audio_source.h"
#include "engine/content/loader.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"
#include "prefab_checks.h"

namespace fb::test {

// A controller in Play with its own frame steps off, so only the modules run,
// with an effects source and a tip line. It is BombGameManager::instance; the
// fixture clears that when it ends.
inline BombGameManager& ControllerInPlay(Scene& scene) {
    Object& c = scene.CreateObject("Controller");
    auto& game = c.AddComponent<BombGameManager>();
    game.SetEnabled(false);
    BombGameManager::instance = &game;
    game.currentGameState = BombGameManager::GameState::Play;
    game.bombAudioSource = &c.AddComponent<AudioSource>();
    game.tipsText = &scene.CreateObject("Tips").AddComponent<UIText>();
    return game;
}

// The main camera at (0, 0, z), looking along +z at the origin.
inline Camera& MainCameraAt(Scene& scene, float z) {
    Object& cam = scene.CreateObject("Camera");
    cam.tag = "MainCamera";
    cam.transform.localPosition = {0, 0, z};
    return cam.AddComponent<Camera>();
}

// Loads built-in files by their paths inside assets/, and the module prefabs
// of assets/prefabs/modules/ by name.
inline void LoadBuiltIn(Scene& scene, const std::vector<std::string>& modulePrefabs,
                        const std::vector<std::string>& otherFiles = {}) {
    std::vector<ContentFile> files;
    for (const std::string& path : otherFiles)
        files.push_back({path, ReadAsset(path)});
    for (const std::string& name : modulePrefabs) {
        std::string path = "prefabs/modules/" + name + ".json";
        files.push_back({path, ReadAsset(path)});
    }
    LoadResult loaded = LoadContent(scene, AllTypes(), files);
    EXPECT_TRUE(loaded.ok) << loaded.problem.Message();
}

// A scene fixture that builds module objects by hand.
class ModuleTest : public SceneTest {
protected:
    // A module object built inactive, so that `configure` runs before its
    // creation step; it is left active in play, as the base's activation would.
    template <class T>
    T& Module(const std::string& name, const std::function<void(T&, Object&)>& configure = {}) {
        Object& o = scene.CreateObject(name);
        o.SetActive(false);
        T& m = o.AddComponent<T>();
        if (configure) configure(m, o);
        o.SetActive(true);
        m.moduleActive = true;
        return m;
    }
    Object& Child(Object& parent, const std::string& name, bool active = true) {
        Object& o = scene.CreateObject(name, &parent);
        o.SetActive(active);
        return o;
    }
};

}  // namespace fb::test
