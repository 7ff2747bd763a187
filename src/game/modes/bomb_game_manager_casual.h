#pragma once
// The controller of the two-mode game. It keeps the whole bomb-playing
// machinery of BombGameManager and changes how a game starts and ends: the
// start menu offers Levels and Endless; Levels goes through the level
// selection screen, and a finished or failed level returns there; Endless
// draws its packages from EndlessModeBombSetup and returns to the menu. The
// back key (Escape on the desktop) walks back through the screens.
//
//   bomb_game_manager_casual.cpp  fields, menu, level selection, the back key
//   casual_play.cpp               start, packages, end of a bomb and of a level
#include <string>

#include "engine/math.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"

namespace fb {

class LevelSelectionScreen;
class EndlessModeBombSetup;

class BombGameManagerCasual : public BombGameManager {
    FB_COMPONENT(BombGameManagerCasual, BombGameManager)
public:
    // Settings key of the best Endless count, kept across launches.
    static constexpr const char* kBestEndlessKey = "HighestEndlessBombCount";

    bool skipLevelSelection = false;  // true while Endless mode is active
    ObjectRef returnToMenuButton;
    Ref<LevelSelectionScreen> levelSelectionScreen;
    ObjectRef endlessProgression;
    Ref<UIText> endlessModeBombCountText;
    int endlessModeBombCount = 0;
    int highestEndlessBombCount = 0;
    int endlessCurrentNumberOfModules = 1;
    Ref<EndlessModeBombSetup> endlessBombsPackages;
    Vec3 endlessModeBombPosition{0, 0, 0};
    Vec3 normalModeBombPosition{0, 0, 0};
    // Optional: the menu's label of the best Endless count ("BEST: 12").
    Ref<UIText> highestEndlessBombCountText;

    static void Describe(Describer<BombGameManagerCasual>& d);

    // ---- Overrides, in the base's slot order ----
    void StartGame(int levelId) override;
    void SetNumberOfModules() override;
    void ShowReadyWindow() override;
    void SetBombPackage(int levelId) override;
    void SetMenuState() override;
    void SetGameState() override;
    void EndCurrentLevel() override;
    void AnimateBombRemoval() override;
    void LevelUp() override;
    void CompleteLevel() override;
    void GameOver() override;
    void RestartGame() override;
    void SaveData(const std::string& mode) override;
    void LoadData(const std::string& mode) override;

    // ---- Added virtual operations ----
    virtual void SetLevelSelectionState();
    virtual void SetEndlessMode();
    virtual void SetNormalMode();

    // ---- Public operations the scene's UI binds ----
    void ReturnToStartMenu();
    void ReturnToLevelSelection(bool forceChange);
    void InstructionsGoButton() { StartLevel(); }
    void SetInstructionsType(bool _alwaysVisible);
    // Button-friendly forms (named operations take no arguments).
    void ReturnToLevelSelectionNow() { ReturnToLevelSelection(true); }

    // The back key's walk back through the screens.
    void BackKeyPressed();

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    void ShowBestEndlessCount();
    // Removes the bomb in play (when there is one) and its instruction list.
    void AbandonBomb();
};

}  // namespace fb
