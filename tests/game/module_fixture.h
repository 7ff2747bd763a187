#pragma once
// What the module tests build their scenes from: the game controller the
// modules report to, a main camera looking at the origin, and the module
// prefabs read from the built-in assets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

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

}  // namespace fb::test
