/*
 * Builds the successive bomb packages of an endless run. A reset points the counters at the first
 * loop; each request for a package then moves the counters first and draws second, one bomb per
 * difficulty in the current loop. A drawn bomb enters a bounded memory at once, so later draws
 * avoid it even within the same package. GetNumberOfModules follows the same loop counter, so
 * after a request it describes the package just drawn.
 */
#include "game/modes/endless_mode_bomb_setup.h"

#include <algorithm>
#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/scene.h"
#include "game/content_ranges.h"

namespace fb {

FB_DEFINE_COMPONENT(EndlessModeBombSetup)

void DifficultyLoop::Describe(Describer<DifficultyLoop>& d) {
    d.Field("numberOfRepetitions", &DifficultyLoop::numberOfRepetitions, 0, ranges::kMaxCount);
    d.Field("numberOfModulesToSolve", &DifficultyLoop::numberOfModulesToSolve, 1,
            ranges::kMaxModules);
    d.Field("difficultyOrder", &DifficultyLoop::difficultyOrder);
}

void EndlessModeBombSetup::Describe(Describer<EndlessModeBombSetup>& d) {
    d.Field("currentLoopID", &EndlessModeBombSetup::currentLoopID, 0, ranges::kMaxCount);
    d.Field("bombsDifficultyPackages", &EndlessModeBombSetup::bombsDifficultyPackages);
    d.Field("difficultyLoops", &EndlessModeBombSetup::difficultyLoops);
    d.State("bombs", &EndlessModeBombSetup::bombs);
    d.State("previousBombs", &EndlessModeBombSetup::previousBombs);
    d.State("minUniqueBombsInSequence", &EndlessModeBombSetup::minUniqueBombsInSequence);
    d.State("numberOfRepetitions", &EndlessModeBombSetup::numberOfRepetitions);
    d.State("currentLoop", &EndlessModeBombSetup::currentLoop);
}

void EndlessModeBombSetup::ResetEndlessPackageProgression() {
    currentLoopID = 0;
    // If the first of several loops has 2 repetitions, the counter goes from -1 to 0, 1 and 2 over
    // three packages, and the fourth request moves on to the next loop. Starting at 0 would cost
    // the first loop one play.
    numberOfRepetitions = -1;  // the first package plays the first loop
    if (difficultyLoops.empty())
        return EmptyReference(*this, "EndlessModeBombSetup.ResetEndlessPackageProgression",
                              "difficultyLoops");
    currentLoop = difficultyLoops.front();
}

std::vector<ObjectRef> EndlessModeBombSetup::GetNextEndlessLevelPackage() {
    bombs.clear();
    const int loops = static_cast<int>(difficultyLoops.size());
    // On the last loop neither counter moves, so its pattern repeats without end and the index
    // stays inside the list.
    if (currentLoopID < loops - 1) {
        if (numberOfRepetitions < currentLoop.numberOfRepetitions) {
            ++numberOfRepetitions;
        } else {
            ++currentLoopID;
            currentLoop = difficultyLoops[static_cast<size_t>(currentLoopID)];
            // This package is itself the new loop's first play, hence 0 here and not -1.
            numberOfRepetitions = 0;
        }
    }
    for (PackageDifficulty difficulty : currentLoop.difficultyOrder) {
        // The difficulty's numeric value picks the pool. A missing pool or an empty draw leaves
        // its entry out, so a package can be shorter than the pattern.
        const auto index = static_cast<size_t>(difficulty);
        if (index >= bombsDifficultyPackages.size() || !bombsDifficultyPackages[index]) {
            EmptyReference(*this, "EndlessModeBombSetup.GetNextEndlessLevelPackage",
                           "bombsDifficultyPackages[" + std::to_string(index) + "]");
            continue;
        }
        ObjectRef bomb = DrawAvoidingRecent(*bombsDifficultyPackages[index]);
        if (!bomb) continue;  // an empty pool said so already
        bombs.push_back(bomb);
        // At the default length of 15, the sixteenth bomb pushes out the first.
        if (static_cast<int>(previousBombs.size()) >= minUniqueBombsInSequence)
            previousBombs.erase(previousBombs.begin());
        previousBombs.push_back(bomb);
    }
    return bombs;
}

int EndlessModeBombSetup::GetNumberOfModules() const {
    if (currentLoopID < 0 || currentLoopID >= static_cast<int>(difficultyLoops.size())) {
        GetScene().log.Error(
            "EndlessModeBombSetup.GetNumberOfModules: difficultyLoops has no entry " +
                std::to_string(currentLoopID),
            Owner().Path());
        return 1;
    }
    return difficultyLoops[static_cast<size_t>(currentLoopID)].numberOfModulesToSolve;
}

ObjectRef EndlessModeBombSetup::DrawAvoidingRecent(const BombsLevelConfig& pool) {
    Random& random = GetScene().random;
    ObjectRef bomb = pool.GetRandomBomb(random);
    // A pool too small for the memory gives up and repeats a recent bomb.
    for (int redraw = 0; bomb && IsRecent(bomb) && redraw < kMaxRedraws; ++redraw)
        bomb = pool.GetRandomBomb(random);
    return bomb;
}

bool EndlessModeBombSetup::IsRecent(const ObjectRef& bomb) const {
    return std::find(previousBombs.begin(), previousBombs.end(), bomb) != previousBombs.end();
}

}  // namespace fb
