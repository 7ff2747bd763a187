#pragma once
// GameManager: the wire-order game, a second, simpler game beside the bomb
// game. Each level shows in a pop-up the colours of its wires in the order
// they must be cut; then the wires sit on the bomb at shuffled slots and the
// player taps them in that order before the countdown ends. A right cut
// removes the wire, the last one scores the level and starts the next; a
// wrong cut or the end of the countdown explodes the bomb and shows the score
// view, where the high score (SettingsManager) and the ranking are updated.
//
// Phases: Menu -> order pop-up (SetGameCameraOn + StartLevel) -> cutting
// (OnClickPlayPopup) -> won (WinState, next level after 1 s) or exploding
// (LoseState) -> score view -> PlayAgain. The ranking opens over any view;
// over the game view it stops game time (time scale 0) until it closes.
//
// Bodies: game_manager.cpp (start-up, levels, cutting, win and loss),
// views.cpp (the views, the ranking).
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/audio/audio_source.h"
#include "engine/component.h"
#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/wireorder/level_config.h"

namespace fb {

class GameManager : public Component {
    FB_COMPONENT(GameManager, Component)
public:
    enum class Cameras { Menu = 0, Game = 1, Score = 2 };

    struct ColorData {
        Color colorData;
        std::string colorName;
        static void Describe(Describer<ColorData>& d);
    };
    struct Players {
        std::string name;
        int score = 0;
        Players() = default;
        Players(std::string name, int score) : name(std::move(name)), score(score) {}
        static void Describe(Describer<Players>& d);
    };
    struct RankingFields {
        Ref<UIText> name;
        Ref<UIText> score;
        static void Describe(Describer<RankingFields>& d);
    };

    static Ref<GameManager> instance;  // the scene's one wire-order controller

    // ---- Configured in content ----
    ObjectRef Menu, Game, Score, Ranking;  // the four views
    Ref<Button> menuPlayButton;
    ObjectRef popUpCanvas;
    std::vector<ObjectRef> popUpWires;  // each with a UIImage: the i-th wire to cut
    Ref<Button> popUpPlayButton;
    ObjectRef gameCanvas;
    int pointsPerLevel = 0;  // overwritten at each level start
    int initialLevel = 1;    // counted from 1 in content; 0-based from the first frame
    ObjectRef gameScore;
    Ref<UIText> gamePoints;
    Ref<Animator> pointsAnimator;
    Ref<AudioSource> winAudioSource;
    Ref<UIText> clockText;
    std::vector<ObjectRef> wires;  // per slot, each with a UIImage
    std::vector<Ref<Button>> wiresButtons;
    std::vector<ObjectRef> wiresCut;  // per slot, each with a UIImage
    std::vector<ObjectRef> wiresCutTips, wiresCutTipsBack;
    std::vector<ColorData> colors;
    ObjectRef animGameOver;
    Ref<AnimationClip> gameOverAnimation;  // its length is the explosion's
    Ref<UIText> scorePoints;
    Ref<Button> playAgainButton;
    Ref<Button> facebookShare;  // its click does nothing
    Ref<AudioSource> bombAudioPlayer;
    Ref<AudioSource> wiresAudioPlayer;
    AudioClip explosion, cutWire, bombTimer;
    Ref<LevelConfig> levels;
    std::vector<Ref<Button>> openRankingButtons;
    Ref<Button> closeRankingButton;
    std::string playerName = "You";
    std::vector<RankingFields> rankingFields;  // top row first
    std::vector<Players> fakePlayers;
    // The scene the back key leads to from the menu (the bomb game); empty: none.
    std::string menuBackScene;

    // ---- Runtime ----
    Cameras currentCamera = Cameras::Menu;
    int currentScore = 0;
    float time = 0;
    float popUpTime = 0;
    float timeSeeingPopup = 0;
    int wireAmount = 0;
    int wireCut = 0;
    int initialPoints = 0;  // always 0
    bool enableCountdown = false;
    bool enablePopupCountdown = false;
    int nextWire = 0;
    int currentLevel = 0;
    int previousSecond = 0;
    int maxWireAmount = 6;
    std::vector<int> initialOrder;  // entry i: colour index of the i-th wire to cut
    std::vector<int> finalOrder;    // entry i: slot of the i-th wire to cut

    static void Describe(Describer<GameManager>& d);
    std::string CheckInitialLevel() const;

    // ---- Flow (game_manager.cpp) ----
    void StartLevel(int index);
    void OnWireClick(int wireIndex);
    void OnClickPlayPopup();
    void WinState();
    Routine LoseState(std::string lostAt);
    void NextLevel();
    void OnClickPlayMenu();
    void PlayAgain();
    void RestartFromGame();
    void RestartFromMenu();
    void FacebookShare() {}
    float GetLevelTime(int index) const;
    float GetLevelTimeToShowWireOrder(int index) const;
    int GetLevelPoints(int index) const;
    int GetLevelWireAmount(int index) const;  // the level's wireAmount, at most maxWireAmount
    std::vector<Level> GetLevels() const;
    std::vector<int> RandomArray(int n);
    void IncreasePoints(int pointAmount);
    void ResetPoints();

    // ---- Views and ranking (views.cpp) ----
    void SetMenuCameraOn();
    void SetGameCameraOn();
    void SetWireOrderPopupOn();
    void SetBombCanvasOn();
    void SetScoreCameraOn();
    void SetRankingCameraOn();
    void SetRankingCameraOff();
    void DisableCurrentCamera();
    void EnableCurrentCamera();
    // The back key: the ranking closes; the game and score views go to the
    // menu (a loss under way is scored first); the menu goes to menuBackScene.
    void BackKeyPressed();

protected:
    void OnCreate() override;
    void OnFirstFrame() override;
    void OnFrame() override;
    void OnDestroy() override;

private:
    void PopulateRanking();
    void SetInitialClockText();
    void Countdown();
    void PopUpCountdown();
    Routine PointsWinAnimation();
    void PlayTimerBip();
    void PlayWireCut();
    void PlayExplosion();
    // The end of a loss: the high score kept when beaten, the ranking refilled.
    void RecordScore(int savedHighScore);
    bool losing = false;  // between the explosion and the score view
    void PlayFromMenu();
    bool LevelInRange(const char* operation, int index) const;
    void ShowPoints();
    void InstallButtons();
};

inline std::span<const EnumEntry<GameManager::Cameras>> EnumEntries(GameManager::Cameras) {
    static const EnumEntry<GameManager::Cameras> entries[] = {
        {"Menu", GameManager::Cameras::Menu},
        {"Game", GameManager::Cameras::Game},
        {"Score", GameManager::Cameras::Score}};
    return entries;
}

}  // namespace fb
