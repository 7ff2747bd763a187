#pragma once
// The controller scene of controller_scene.h with what the two-mode
// controller adds: the endless menu button, a level-selection screen with
// pages of level buttons, the Endless counter and its bomb sequence (five
// pools of one or two bombs each), and helpers to play a bomb to its end.
#include <string>
#include <vector>

#include "controller_scene.h"
#include "game/modes/bomb_game_manager_casual.h"
#include "game/modes/endless_mode_bomb_setup.h"
#include "game/screens/level_selection.h"

namespace fb::test {

class CasualScene : public ControllerScene {
protected:
    using State = BombGameManager::GameState;

    // A two-mode controller (levels of 3, 4 and 5 bombs) with `buttons` level
    // buttons, `perPage` to a page; `configure` runs before its creation step.
    template <class T = BombGameManagerCasual, class F>
    T& MakeCasual(F configure, int buttons = 4, int perPage = 2) {
        return MakeGame<T>([&](T& g) {
            Object& endless = scene.CreateObject("Endless", &g.menuScreen->Owner());
            g.menuScreen->endlesModeButton = &endless.AddComponent<PointerHandler>();
            g.levelSelectionScreen = &MakeLevelScreen(buttons, perPage);
            Object& counter = scene.CreateObject("EndlessCounter");
            counter.SetActive(false);
            g.endlessProgression = counter;
            g.endlessModeBombCountText =
                &scene.CreateObject("Count", &counter).AddComponent<UIText>();
            g.highestEndlessBombCountText = &scene.CreateObject("Best").AddComponent<UIText>();
            g.returnToMenuButton = scene.CreateObject("Back");
            g.endlessBombsPackages = &MakeEndless();
            g.normalModeBombPosition = {0, 0, 1};
            g.endlessModeBombPosition = {0, 0, 2};
            configure(g);
        });
    }
    BombGameManagerCasual& MakeCasual() {
        return MakeCasual([](BombGameManagerCasual&) {});
    }

    // Solves the bomb in play and waits for the whole chain after it (2.5 s).
    void DefuseBomb(BombGameManager& g) {
        if (g.currentGameState == State::Ready) g.OnInstructionsClick();
        ASSERT_EQ(g.currentGameState, State::Play);
        for (int k = 0; k < g.modulesToSolve; ++k)
            g.ModuleAt(k)->CompletedModule();
        Frames(155);
    }
    void TapRelease() {
        scene.input.touches = {Touch{0, {50, 50}, {0, 0}, TouchPhase::Began}};
        Frames(1);
        scene.input.touches = {Touch{0, {50, 50}, {0, 0}, TouchPhase::Ended}};
        Frames(1);
        scene.input.touches.clear();
    }
    void Back() {
        scene.input.keysDown = {Key::Escape};
        Frames(1);
        scene.input.keysDown.clear();
    }
    // Presses a menu button as the player does (pointer-down acts).
    static void Press(PointerHandler& button) { button.OnPointerDown(PointerEventData{}); }

    LevelSelectionManager* manager = nullptr;
    std::vector<LevelSelectorHelper*> selectors;
    std::vector<BombsLevelConfig*> pools;

private:
    LevelSelectionScreen& MakeLevelScreen(int buttons, int perPage) {
        Object& screenObject = scene.CreateObject("LevelSelection");
        auto& screen = screenObject.AddComponent<LevelSelectionScreen>();
        screen.camera = Ref<Camera>(&scene.CreateObject("LevelsCamera").AddComponent<Camera>());
        screen.mainScreen = scene.CreateObject("LevelsRoot", &screenObject);
        Object& managerObject = scene.CreateObject("Pages", &screenObject);
        managerObject.SetActive(false);
        manager = &managerObject.AddComponent<LevelSelectionManager>();
        manager->previousPageButton =
            &scene.CreateObject("Previous", &managerObject).AddComponent<Button>();
        manager->nextPageButton =
            &scene.CreateObject("Next", &managerObject).AddComponent<Button>();
        Object* page = nullptr;
        selectors.clear();
        for (int i = 0; i < buttons; ++i) {
            if (i % perPage == 0) {
                page = &scene.CreateObject("Page" + std::to_string(i / perPage), &managerObject);
                manager->levelPages.push_back(ObjectRef(page));
            }
            Object& b = scene.CreateObject("Level" + std::to_string(i), page);
            auto& s = b.AddComponent<LevelSelectorHelper>();
            s.levelButton = &b.AddComponent<Button>();
            s.buttonImage = &b.AddComponent<UIImage>();
            s.icon = &scene.CreateObject("Icon", &b).AddComponent<UIImage>();
            s.levelId = &scene.CreateObject("Number", &b).AddComponent<UIText>();
            s.normalButton = "open";
            s.completedButton = "done";
            s.disabledButton = "locked";
            s.enabledIconSprite = "play";
            s.completedIconSprite = "check";
            s.disabledIconSprite = "lock";
            manager->levelSelectors.push_back(Ref<LevelSelectorHelper>(&s));
            selectors.push_back(&s);
        }
        screen.levelSelectionManager = manager;
        return screen;
    }
    // Pools E0 (Easy) to E4 (Impossible) of two bombs each (E0B0, E0B1, ...),
    // one loop of one Easy bomb.
    EndlessModeBombSetup& MakeEndless() {
        auto& setup = scene.CreateObject("EndlessSetup").AddComponent<EndlessModeBombSetup>();
        pools.clear();
        for (int d = 0; d < 5; ++d) {
            std::string name = "E" + std::to_string(d);
            auto& pool = MakePackage(name, {&SimpleBomb(name + "B0"), &SimpleBomb(name + "B1")});
            pools.push_back(&pool);
            setup.bombsDifficultyPackages.push_back(Ref<BombsLevelConfig>(&pool));
        }
        return setup;
    }
};

}  // namespace fb::test
