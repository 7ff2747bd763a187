#pragma once
// The built-in content (assets/) in a headless scene of a chosen screen size
// and language, with the UI font's real metrics, and the few moves the screen
// tests make: taps on UI widgets, frames, the controller's bomb solved.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "app/game_setup.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "engine/settings.h"
#include "engine/ui/text_fit.h"
#include "game/controller/bomb_game_manager.h"
#include "game/modes/bomb_game_manager_casual.h"
#include "game/modules/module_class.h"
#include "game/settings/assisted_records.h"
#include "platform/gl/font_atlas.h"

namespace fb::test {

// The metrics of the font the renderer draws UI text with, at its bake size.
inline std::shared_ptr<const FontMetrics> UIFontMetrics() {
    static const std::shared_ptr<const FontMetrics> metrics = [] {
        FontAtlas atlas;
        std::string error;
        EXPECT_TRUE(BakeFontAtlas(FUSEBOX_FONT_PATH, kUIFontBakePixels, &atlas, &error)) << error;
        return std::make_shared<const FontMetrics>(atlas.metrics);
    }();
    return metrics;
}

class BuiltInGame {
public:
    // Loads the built-in game; `everyFrame` runs after each frame stepped;
    // `store`, when given, is the settings store the game starts with.
    explicit BuiltInGame(Vec2 screen, std::function<void()> everyFrame = {},
                         std::unique_ptr<Settings> store = nullptr)
        : afterFrame(std::move(everyFrame)) {
        if (store) scene.settings = std::move(store);
        std::string message;
        loaded = LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message);
        EXPECT_TRUE(loaded) << message;
        scene.input.screenSize = screen;
        scene.fontMetrics = UIFontMetrics();
        scene.SeedAll(7);
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Step(1.0f / 60);
            scene.input.touches.clear();
            if (afterFrame) afterFrame();
        }
    }

    // A finger down and up at a point, one frame each.
    void TapAt(Vec2 at) {
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Began}};
        Frames(1);
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Ended}};
        Frames(1);
    }

    // A finger slid from one point to another over `steps` frames.
    void Swipe(Vec2 from, Vec2 to, int steps = 10) {
        scene.input.touches = {Touch{0, from, {0, 0}, TouchPhase::Began}};
        Frames(1);
        Vec2 last = from;
        for (int i = 1; i <= steps; ++i) {
            Vec2 at = from + (to - from) * (static_cast<float>(i) / steps);
            scene.input.touches = {
                Touch{0, at, at - last, i == steps ? TouchPhase::Ended : TouchPhase::Moved}};
            last = at;
            Frames(1);
        }
    }

    // Taps the centre of a UI widget found by its path; false when it is not shown.
    bool Tap(const std::string& path) {
        Object* o = scene.Find(path);
        if (!o || !o->ActiveInHierarchy()) {
            ADD_FAILURE() << "no shown object " << path;
            return false;
        }
        auto at = UIScreenPoint(*o);
        if (!at) {
            ADD_FAILURE() << path << " is not a UI widget";
            return false;
        }
        TapAt(*at);
        return true;
    }

    bool Shown(const std::string& path) {
        Object* o = scene.Find(path);
        return o && o->ActiveInHierarchy();
    }

    BombGameManager* Controller() { return BombGameManager::instance.Get(); }

    // Solves every module of the bomb in play.
    void SolveBomb() {
        BombGameManager* g = Controller();
        if (!g) return;
        for (int k = 0; k < g->modulesToSolve; ++k)
            if (ModuleClass* m = g->ModuleAt(k)) m->CompletedModule();
    }

    Scene scene;
    bool loaded = false;

private:
    std::function<void()> afterFrame;
};

// Plays level 1 from the level page, and on into level 2, then goes back
// to the level page: the windows before, between and after bombs (ready,
// defused, rank up, reward).
inline void PlayLevels(BuiltInGame& game, std::string& stage) {
    stage = "level 1";
    game.Tap("LevelsCamera/Canvas/Levels/Pages/Page0/Level1");
    game.Frames(60);
    int rankUps = 0;
    for (int round = 0; round < 40 && rankUps < 2; ++round) {
        BombGameManager* g = game.Controller();
        if (!g) break;
        stage = "levels, step " + std::to_string(round);
        if (g->currentGameState == BombGameManager::GameState::Play) {
            game.SolveBomb();
        } else if (g->currentGameState == BombGameManager::GameState::Ready) {
            g->OnInstructionsClick();
        } else if (g->currentGameState == BombGameManager::GameState::RankUp ||
                   g->currentGameState == BombGameManager::GameState::Reward) {
            stage = "levels, rank up or reward";
            game.Frames(60);
            rankUps += g->currentGameState == BombGameManager::GameState::RankUp;
            game.TapAt(game.scene.input.screenSize * 0.5f);
        }
        game.Frames(60);
    }
    for (int back = 0;
         back < 3 && game.Controller() &&
         game.Controller()->currentGameState != BombGameManager::GameState::LevelSelection;
         ++back) {
        game.scene.input.keysDown = {Key::Escape};
        game.Frames(1);
        game.scene.input.keysDown.clear();
        game.Frames(30);
    }
}

// Goes through every screen of both games, from the menu: the level pages,
// levels 1 and 2 with their windows, a game over, the Endless ready window,
// and the wire-order game's menu, ranking, order pop-up, play and score.
// `stage` names the screen being reached, for the caller's messages.
inline void PlayEveryScreen(BuiltInGame& game, std::string& stage) {
    // An assisted best above the plain one: the menu shows its line from the
    // Levels visit on (when the stored bests are read again).
    game.scene.settings->SetInt(kAssistedBestEndlessKey, 5);
    stage = "menu";
    game.Frames(20);
    stage = "settings";
    game.Tap("MenuCamera/Canvas/Menu/Gear");
    game.Frames(10);
    game.Tap("Settings/Panel/Card/Done");
    game.Frames(10);
    stage = "level selection";
    game.Tap("MenuCamera/Canvas/Menu/Play");
    game.Frames(30);
    stage = "level selection, second page";
    game.Tap("LevelsCamera/Canvas/Levels/Pages/Next");
    game.Frames(30);
    game.Tap("LevelsCamera/Canvas/Levels/Pages/Previous");
    game.Frames(10);
    PlayLevels(game, stage);

    stage = "game over";
    game.Tap("LevelsCamera/Canvas/Levels/Pages/Page0/Level1");
    game.Frames(60);
    if (BombGameManager* g = game.Controller()) g->TimeOver();
    game.Frames(200);
    if (BombGameManager* g = game.Controller()) g->RefuseSecondChance();
    game.Frames(300);

    stage = "endless, ready window";
    if (auto* g = dynamic_cast<BombGameManagerCasual*>(game.Controller())) g->ReturnToStartMenu();
    game.Frames(30);
    game.Tap("MenuCamera/Canvas/Menu/Endless");
    game.Frames(60);
    stage = "endless, play";
    if (BombGameManager* g = game.Controller()) g->OnInstructionsClick();
    game.Frames(60);
    stage = "pause panel";
    game.Tap("MainCamera/Canvas/Game/PauseButton");
    game.Frames(10);
    stage = "settings over the pause panel";
    game.Tap("MainCamera/Canvas/Game/Pause/Card/Settings");
    game.Frames(10);
    game.Tap("Settings/Panel/Card/Done");
    game.Frames(10);
    game.Tap("MainCamera/Canvas/Game/Pause/Card/Resume");
    game.Frames(10);
    if (auto* g = dynamic_cast<BombGameManagerCasual*>(game.Controller())) g->ReturnToStartMenu();
    game.Frames(30);

    stage = "wire-order menu";
    game.Tap("MenuCamera/Canvas/Menu/WireOrder");
    game.Frames(30);
    stage = "wire-order ranking";
    game.Tap("MainCamera/Canvas/Menu/Ranking");
    game.Frames(30);
    game.Tap("MainCamera/Canvas/Ranking/Close");
    game.Frames(10);
    stage = "wire-order order pop-up";
    game.Tap("MainCamera/Canvas/Menu/Play");
    game.Frames(60);
    stage = "wire-order game";
    game.Tap("MainCamera/Canvas/Game/PopUp/Panel/Go");
    game.Frames(30);
    stage = "wire-order score";
    for (int slot = 0; slot < 6 && !game.Shown("MainCamera/Canvas/Score"); ++slot) {
        std::string hit = "MainCamera/Canvas/Game/Bomb/Body/Slot" + std::to_string(slot) + "/Hit";
        if (game.Shown(hit)) game.Tap(hit);
        game.Frames(90);
    }
    game.Frames(200);
    EXPECT_TRUE(game.Shown("MainCamera/Canvas/Score"));
    stage = "wire-order ranking over the score";
    if (game.Shown("MainCamera/Canvas/Score/Ranking")) game.Tap("MainCamera/Canvas/Score/Ranking");
    game.Frames(30);
}

}  // namespace fb::test
