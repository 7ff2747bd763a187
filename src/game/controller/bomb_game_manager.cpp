#include "game/controller/bomb_game_manager.h"

#include "game/instructions/instruction_step.h"
#include "game/screens/screens.h"

namespace fb {

FB_DEFINE_COMPONENT(BombGameManager)

Ref<BombGameManager> BombGameManager::instance;

void BombGameManager::Describe(Describer<BombGameManager>& d) {
    d.Field("gameMode", &BombGameManager::gameMode);
    d.Field("endlessModePrefString", &BombGameManager::endlessModePrefString);
    d.State("currentGameState", &BombGameManager::currentGameState);
    d.Field("menuScreen", &BombGameManager::menuScreen);
    d.Field("gameScreen", &BombGameManager::gameScreen);
    d.Field("useTools", &BombGameManager::useTools);
    d.Field("invertedRotation", &BombGameManager::invertedRotation);
    d.Field("rotationSensitivity", &BombGameManager::rotationSensitivity);
    d.Field("rotationSpeed", &BombGameManager::rotationSpeed);
    d.State("startTouchTime", &BombGameManager::startTouchTime);
    d.State("endTouchTime", &BombGameManager::endTouchTime);
    d.State("touchTime", &BombGameManager::touchTime);
    d.Field("tapMaxTime", &BombGameManager::tapMaxTime);
    d.State("gameplayTouchStarted", &BombGameManager::gameplayTouchStarted);
    d.State("gameplayTouchLocked", &BombGameManager::gameplayTouchLocked);
    d.Field("tapMaxDistance", &BombGameManager::tapMaxDistance);
    d.State("touchStartPosition", &BombGameManager::touchStartPosition);
    d.State("touchEndPosition", &BombGameManager::touchEndPosition);
    d.Field("minSwipeDistance", &BombGameManager::minSwipeDistance);
    d.State("swipeAngle", &BombGameManager::swipeAngle);
    d.State("targetBombRotation", &BombGameManager::targetBombRotation);
    d.Field("bombsStartingRotation", &BombGameManager::bombsStartingRotation);
    d.State("holdingModule", &BombGameManager::holdingModule);
    d.State("slideStart", &BombGameManager::slideStart);
    d.State("mouseReferencePosition", &BombGameManager::mouseReferencePosition);
    d.Field("mouseRotationSensitivity", &BombGameManager::mouseRotationSensitivity);
    d.Field("mouseRotationSpeed", &BombGameManager::mouseRotationSpeed);
    d.Field("bombScenePosition", &BombGameManager::bombScenePosition);
    d.Field("bombs", &BombGameManager::bombs);
    d.Field("levelBombs", &BombGameManager::levelBombs);
    d.Field("maxRankBombPackage", &BombGameManager::maxRankBombPackage);
    d.Field("modulesToSolve", &BombGameManager::modulesToSolve);
    d.Field("modulesSolved", &BombGameManager::modulesSolved);
    d.State("modulesOrder", &BombGameManager::modulesOrder);
    d.State("availableTools", &BombGameManager::availableTools);
    d.Field("instructionsChecksAvailable", &BombGameManager::instructionsChecksAvailable);
    d.State("currentInstructionsChecksAvailable", &BombGameManager::currentInstructionsChecksAvailable);
    d.State("secondChanceUsed", &BombGameManager::secondChanceUsed);
    d.State("reviveCounter", &BombGameManager::reviveCounter);
    d.State("reviveRunCounter", &BombGameManager::reviveRunCounter);
    d.State("attemptsCounter", &BombGameManager::attemptsCounter);
    d.State("levelStartRunCounter", &BombGameManager::levelStartRunCounter);
    d.State("currentBomb", &BombGameManager::currentBomb);
    d.State("hasPlate", &BombGameManager::hasPlate);
    d.State("_playerOverallProgress", &BombGameManager::_playerOverallProgress);
    d.Field("currentLevel", &BombGameManager::currentLevel);
    d.State("currentLevelProgression", &BombGameManager::currentLevelProgression);
    d.State("rankBarProgress", &BombGameManager::rankBarProgress);
    d.State("isMaxRank", &BombGameManager::isMaxRank);
    d.Field("ranksXP", &BombGameManager::ranksXP);
    d.Field("currentBombAmount", &BombGameManager::currentBombAmount);
    d.Field("levelTime", &BombGameManager::levelTime);
    d.Field("cutterRewardLevel", &BombGameManager::cutterRewardLevel);
    d.Field("screwdriverRewardLevel", &BombGameManager::screwdriverRewardLevel);
    d.Field("tool", &BombGameManager::tool);
    d.State("readyWindowTouch", &BombGameManager::readyWindowTouch);
    d.State("rewardWindowTouch", &BombGameManager::rewardWindowTouch);
    d.State("rankUpWindowTouch", &BombGameManager::rankUpWindowTouch);
    d.State("menuTouch", &BombGameManager::menuTouch);
    d.State("timeLeft", &BombGameManager::timeLeft);
    d.State("previousSecond", &BombGameManager::previousSecond);
    d.Field("allInstructionsTogether", &BombGameManager::allInstructionsTogether);
    d.State("currentInstructions", &BombGameManager::currentInstructions);
    d.Field("instructionsAlwaysVisible", &BombGameManager::instructionsAlwaysVisible);
    d.Field("gameOverObject", &BombGameManager::gameOverObject);
    d.Field("gameOverText", &BombGameManager::gameOverText);
    d.Field("wrongActionText", &BombGameManager::wrongActionText);
    d.Field("timeUpText", &BombGameManager::timeUpText);
    d.Field("rankBarUI", &BombGameManager::rankBarUI);
    d.Field("rankBarUIMaxed", &BombGameManager::rankBarUIMaxed);
    d.Field("toolButtons", &BombGameManager::toolButtons);
    d.Field("defusedPopUpMessage", &BombGameManager::defusedPopUpMessage);
    d.State("screwInstructionsPlaced", &BombGameManager::screwInstructionsPlaced);
    d.Field("extraInstructionsText", &BombGameManager::extraInstructionsText);
    d.Field("rewardUI", &BombGameManager::rewardUI);
    d.Field("rankUpUI", &BombGameManager::rankUpUI);
    d.Field("rankUpText", &BombGameManager::rankUpText);
    d.Field("tipsText", &BombGameManager::tipsText);
    d.Field("showInstructionButton", &BombGameManager::showInstructionButton);
    d.Field("instructionsChecksNumber", &BombGameManager::instructionsChecksNumber);
    d.Field("tutorialUI", &BombGameManager::tutorialUI);
    d.State("inGameInstructions", &BombGameManager::inGameInstructions);
    d.Field("wrongToolTip", &BombGameManager::wrongToolTip);
    d.Field("musicAudioSource", &BombGameManager::musicAudioSource);
    d.State("musicDefaultVolume", &BombGameManager::musicDefaultVolume);
    d.Field("bombAudioSource", &BombGameManager::bombAudioSource);
    d.Field("explosion", &BombGameManager::explosion);
    d.Field("cutWire", &BombGameManager::cutWire);
    d.Field("bombTimer", &BombGameManager::bombTimer);
    d.Field("reward", &BombGameManager::reward);
    d.Field("defused", &BombGameManager::defused);
    d.Field("removed", &BombGameManager::removed);
    d.Field("pressButton", &BombGameManager::pressButton);
    d.Field("pressKeypad", &BombGameManager::pressKeypad);
    d.Field("switchToggle", &BombGameManager::switchToggle);
}

void BombGameManager::StartGame(int) {}
void BombGameManager::StartLevel() {}
void BombGameManager::ShowReadyWindow() {}
void BombGameManager::SetMenuState() {}
void BombGameManager::SetGameState() {}
void BombGameManager::RestartGame() {}
void BombGameManager::SetupInstructions() {}
void BombGameManager::OnInstructionsClick() {}
void BombGameManager::OnInstructionsButtonClick() {}
void BombGameManager::RankUpUpdate() {}
void BombGameManager::RewardWindowUpdate() {}
void BombGameManager::ReadyWindowUpdate() {}
void BombGameManager::MenuUpdate() {}
bool BombGameManager::TapReleased(bool&) { return {}; }
void BombGameManager::OnCreate() {}
void BombGameManager::OnFirstFrame() {}
void BombGameManager::OnFrame() {}
void BombGameManager::OnDestroy() {}
ModuleClass* BombGameManager::ModuleAt(int) const { return nullptr; }
Object* BombGameManager::BombObject() const { return nullptr; }

}  // namespace fb
