// The wire-order game's views (menu, game with its pop-up and bomb canvas,
// score), the ranking opened over any of them, and the ranking's rows.
#include <algorithm>

#include "engine/scene.h"
#include "game/shown.h"
#include "game/wireorder/game_manager.h"
#include "game/wireorder/settings_manager.h"

namespace fb {

void GameManager::SetMenuCameraOn() {
    SetShown(Menu, true);
    for (const ObjectRef* hidden : {&Game, &Score, &Ranking, &gameCanvas, &popUpCanvas})
        SetShown(*hidden, false);
    currentCamera = Cameras::Menu;
}

void GameManager::SetWireOrderPopupOn() {
    for (const ObjectRef* hidden : {&animGameOver, &Menu, &Score, &Ranking})
        SetShown(*hidden, false);
    SetShown(gameCanvas, true);
    SetShown(popUpCanvas, true);
    currentCamera = Cameras::Game;
    enablePopupCountdown = true;
}

void GameManager::SetGameCameraOn() {
    SetShown(animGameOver, false);
    SetShown(Game, true);
    SetShown(Ranking, false);
    SetWireOrderPopupOn();
    currentCamera = Cameras::Game;
}

void GameManager::SetBombCanvasOn() {
    for (const ObjectRef* hidden : {&animGameOver, &Menu, &Score, &Ranking, &popUpCanvas})
        SetShown(*hidden, false);
    SetShown(gameCanvas, true);
    SetShown(gameScore, true);
    currentCamera = Cameras::Game;
}

void GameManager::SetScoreCameraOn() {
    for (const ObjectRef* hidden :
         {&animGameOver, &Menu, &Game, &Ranking, &gameCanvas, &popUpCanvas})
        SetShown(*hidden, false);
    SetShown(Score, true);
    currentCamera = Cameras::Score;
}

// The ranking replaces the current view; over the game it stops game time, so
// both countdowns, the timed waits and game-timed sounds hold until it closes.
void GameManager::DisableCurrentCamera() {
    switch (currentCamera) {
        case Cameras::Score:
            return SetShown(Score, false);
        case Cameras::Game:
            GetScene().time.timeScale = 0;
            return SetShown(Game, false);
        case Cameras::Menu:
            return SetShown(Menu, false);
    }
}

void GameManager::EnableCurrentCamera() {
    switch (currentCamera) {
        case Cameras::Score:
            return SetShown(Score, true);
        case Cameras::Game:
            GetScene().time.timeScale = 1;
            return SetShown(Game, true);
        case Cameras::Menu:
            return SetShown(Menu, true);
    }
}

void GameManager::SetRankingCameraOn() {
    DisableCurrentCamera();
    SetShown(Ranking, true);
}

void GameManager::SetRankingCameraOff() {
    SetShown(Ranking, false);
    EnableCurrentCamera();
}

void GameManager::PopulateRanking() {
    const int highScore = SettingsManager::GetHighScore(GetScene());
    std::vector<Players> entries;
    // The configured name doubles as its term: a table that has it translates it.
    if (highScore > 0) entries.emplace_back(GetScene().localization.Get(playerName), highScore);
    entries.insert(entries.end(), fakePlayers.begin(), fakePlayers.end());
    // Stable: the player comes before a fake player of the same score.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const Players& a, const Players& b) { return a.score > b.score; });
    for (size_t r = 0; r < rankingFields.size() && r < entries.size(); ++r) {
        if (rankingFields[r].name) rankingFields[r].name->text = entries[r].name;
        if (rankingFields[r].score) rankingFields[r].score->text = std::to_string(entries[r].score);
    }
}

}  // namespace fb
