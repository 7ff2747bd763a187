// Bomb assembly: the rank's package of bombs, the creation of each bomb from
// its template, which modules must be solved and in which order, and the
// length of the bomb's countdown.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_errors.h"
#include "game/controller/unlisted_modules.h"
#include "game/instructions/lookalike_marks.h"
#include "game/modules/module_class.h"
#include "game/screens/screens.h"

namespace fb {

void BombGameManager::SetBombPackage(int levelId) {
    ++attemptsCounter;
    ++levelStartRunCounter;
    if (isMaxRank) {
        if (!maxRankBombPackage) return Missing(*this, "SetBombPackage", "maxRankBombPackage");
        bombs = RandomizeBombOrder(maxRankBombPackage->GetBombsArray());
        return;
    }
    // A rank beyond the last plays the last package.
    const int packages = static_cast<int>(levelBombs.size());
    if (levelId >= packages) levelId = packages - 1;
    if (levelId < 0 || !levelBombs[levelId]) {
        return ControllerError(
            *this, "SetBombPackage: levelBombs has no entry " + std::to_string(levelId));
    }
    const BombsLevelConfig& package = *levelBombs[levelId];
    bombs = package.GetBombsArray();
    if (!package.preordered) bombs = RandomizeBombOrder(bombs);
}

std::vector<ObjectRef> BombGameManager::RandomizeBombOrder(const std::vector<ObjectRef>& source) {
    // Each entry goes into a free slot drawn uniformly; a taken slot is drawn again.
    const int n = static_cast<int>(source.size());
    std::vector<ObjectRef> result(source.size());
    std::vector<bool> taken(source.size(), false);
    Random& random = GetScene().random;
    for (const ObjectRef& entry : source) {
        int slot = random.Range(0, n);
        while (taken[slot])
            slot = random.Range(0, n);
        taken[slot] = true;
        result[slot] = entry;
    }
    return result;
}

void BombGameManager::SetupNextBomb(int bombId) {
    secondChanceUsed = false;
    timeUpSignalled = false;
    SetTipText("");
    currentInstructionsChecksAvailable = instructionsChecksAvailable;
    if (!instructionsChecksNumber)
        return Missing(*this, "SetupNextBomb", "instructionsChecksNumber");
    instructionsChecksNumber->text = std::to_string(currentInstructionsChecksAvailable);

    if (bombId < 0 || bombId >= static_cast<int>(bombs.size()) || !bombs[bombId]) {
        return ControllerError(*this,
                               "SetupNextBomb: bombs has no entry " + std::to_string(bombId));
    }
    const Object& bombTemplate = *bombs[bombId];
    Object* bomb = GetScene().Instantiate(bombTemplate, bombScenePosition, bombTemplate.Rotation());
    currentBomb = Ref<BombInfo>(bomb->GetComponent<BombInfo>());
    if (!currentBomb) {
        // Without its description the copy is no bomb; do not leave it lying in the scene.
        GetScene().Destroy(bomb);
        return ControllerError(
            *this, "SetupNextBomb: the bomb template " + bombTemplate.name + " has no BombInfo");
    }
    targetBombRotation = bomb->Rotation();
    modulesSolved = 0;
    SetNumberOfModules();

    // Only the first modulesToSolve entries of the order are played.
    if (currentBomb->fixedModuleOrder) {
        modulesOrder.clear();
        for (int i = 0; i < static_cast<int>(currentBomb->_modules.size()); ++i)
            modulesOrder.push_back(i);
    } else {
        modulesOrder = RandomizeModuleOrder(modulesToSolve);
    }
    // A crate on the bomb added its own handler when the bomb was created, so it runs first.
    Ref<BombGameManager> self(this);
    currentBomb->SetupModuleCompletion(
        [self](ModuleClass& m) {
            if (self) self->ModuleCompleted(m);
        },
        [self](ModuleClass& m) {
            if (self) self->ModuleFailed(m);
        });

    hasPlate = static_cast<bool>(currentBomb->blockingPanel);
    if (hasPlate) screwInstructionsPlaced = false;
    SetLevelTime(*currentBomb);
    timeLeft = levelTime;
    if (!gameScreen || !gameScreen->clockText)
        return Missing(*this, "SetupNextBomb", "gameScreen.clockText");
    gameScreen->clockText->text = ClockText(levelTime);

    MarkLookalikeModules(currentBomb->_modules);  // before the cards repeat the marks
    DimUnlistedModules(currentBomb->_modules, modulesOrder, modulesToSolve);
    SetupInstructions();
    // Every bomb starts in the hand, and the tool bar shows it: a cutter kept
    // from the last bomb's wire would meet the new bomb's first button with a
    // wrong-tool tip.
    tool = Tool::Hand;
    SetupTools();
    if (!musicAudioSource) return Missing(*this, "SetupNextBomb", "musicAudioSource");
    musicAudioSource->SetVolume(musicDefaultVolume);  // the end of the last bomb halved it
    // Rotation hint on the second bomb of the first rank.
    if (!tutorialUI) return Missing(*this, "SetupNextBomb", "tutorialUI");
    tutorialUI->SetActive(currentLevel == 0 && currentLevelProgression == 1 &&
                          gameMode == GameMode::Levels);
}

void BombGameManager::SetNumberOfModules() {
    if (!currentBomb) return Missing(*this, "SetNumberOfModules", "currentBomb");
    const int available = static_cast<int>(currentBomb->_modules.size());
    modulesToSolve = std::min(std::max(currentBomb->modulesToSolve, 1), available);
}

std::vector<int> BombGameManager::RandomizeModuleOrder(int) {
    std::vector<int> chosen;
    if (!currentBomb) {
        Missing(*this, "RandomizeModuleOrder", "currentBomb");
        return chosen;
    }
    const BombInfo& bomb = *currentBomb;
    const int available = static_cast<int>(bomb._modules.size());
    // The bomb's own count, kept within what the bomb holds so the draws always end.
    const int wanted = std::min(std::max(bomb.modulesToSolve, 1), available);
    if (wanted != bomb.modulesToSolve) {
        ControllerError(*this, "RandomizeModuleOrder: bomb " + bomb.Owner().name + " asks for " +
                                   std::to_string(bomb.modulesToSolve) +
                                   " modules to solve and has " + std::to_string(available) +
                                   "; playing " + std::to_string(wanted));
    }
    const auto isChosen = [&chosen](int index) {
        return std::find(chosen.begin(), chosen.end(), index) != chosen.end();
    };
    // Mandatory modules first, in order of priority.
    for (int index : bomb.mandatoryModulesID) {
        if (static_cast<int>(chosen.size()) >= wanted) break;
        if (index < 0 || index >= available || isChosen(index)) {
            ControllerError(*this, "RandomizeModuleOrder: bomb " + bomb.Owner().name +
                                       " has a mandatory module index " + std::to_string(index) +
                                       " that is out of range or repeated; skipped");
            continue;
        }
        chosen.push_back(index);
    }
    std::vector<int> candidates;
    for (int i = 0; i < available; ++i)
        if (!isChosen(i)) candidates.push_back(i);
    Random& random = GetScene().random;
    while (static_cast<int>(chosen.size()) < wanted && !candidates.empty()) {
        const int draw = random.Range(0, static_cast<int>(candidates.size()));
        chosen.push_back(candidates[draw]);
        candidates.erase(candidates.begin() + draw);
    }
    // Shuffle by sort keys from a generator of its own (repeatable when the scene is seeded).
    ClockRandom keys = GetScene().NewClockRandom();
    std::vector<std::pair<int, int>> keyed;  // (key, module index)
    for (int index : chosen)
        keyed.emplace_back(keys.Next(), index);
    std::stable_sort(keyed.begin(), keyed.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (size_t i = 0; i < keyed.size(); ++i)
        chosen[i] = keyed[i].second;
    return chosen;
}

void BombGameManager::SetLevelTime(BombInfo& bomb) {
    levelTime = bomb.extraTime;
    if (hasPlate) {
        ModuleClass* panel =
            bomb.blockingPanel ? bomb.blockingPanel->GetComponent<ModuleClass>() : nullptr;
        if (!panel)
            return ControllerError(*this, "SetLevelTime: the blockingPanel of " +
                                              bomb.Owner().name + " has no ModuleClass");
        levelTime += panel->moduleTime;
    }
    // Only the modules to solve count.
    for (int k = 0; k < modulesToSolve; ++k) {
        const int index = k < static_cast<int>(modulesOrder.size()) ? modulesOrder[k] : -1;
        if (index < 0 || index >= static_cast<int>(bomb._modules.size()) || !bomb._modules[index]) {
            return ControllerError(*this, "SetLevelTime: no module at position " +
                                              std::to_string(k) + " of the solving order of " +
                                              bomb.Owner().name);
        }
        levelTime += bomb._modules[index]->moduleTime;
    }
}

void BombGameManager::AutoSetMaxLevelPackage() {
    if (!maxRankBombPackage) return Missing(*this, "AutoSetMaxLevelPackage", "maxRankBombPackage");
    std::vector<ObjectRef> all;
    for (size_t r = 0; r < levelBombs.size(); ++r) {
        if (!levelBombs[r]) {
            Missing(*this, "AutoSetMaxLevelPackage", "levelBombs entry " + std::to_string(r));
            continue;
        }
        const auto& package = levelBombs[r]->GetBombsArray();
        all.insert(all.end(), package.begin(), package.end());
    }
    maxRankBombPackage->SetBombsArray(std::move(all));
}

}  // namespace fb
