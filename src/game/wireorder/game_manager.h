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
// State: WireOrderViews (wire_order_views.h: the views, the pop-up, the
// ranking) and WireOrderRound (wire_order_round.h: the level's wires, order,
// points and countdowns) are the controller's parts; it keeps the sounds.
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
#include "game/part_field.h"
#include "game/wireorder/level_config.h"
#include "game/wireorder/wire_order_round.h"
#include "game/wireorder/wire_order_views.h"

namespace fb {

class GameManager : public Component, public WireOrderViews, public WireOrderRound {
    FB_COMPONENT(GameManager, Component)
public:
    static Ref<GameManager> instance;  // the scene's one wire-order controller

    // ---- Configured in content, beyond WireOrderViews and WireOrderRound ----
    Ref<AudioSource> winAudioSource;
    Ref<AudioSource> bombAudioPlayer;
    Ref<AudioSource> wiresAudioPlayer;
    AudioClip explosion, cutWire, bombTimer;
    // The scene the back key leads to from the menu (the bomb game); empty: none.
    std::string menuBackScene;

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
