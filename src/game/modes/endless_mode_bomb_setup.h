#pragma once
// Endless mode's bomb sequence. Packages follow difficulty loops: each loop is
// a pattern of difficulties (one bomb per entry), played once and then
// repeated `numberOfRepetitions` more times before the run climbs to the next
// loop; the last loop is played for ever. Each bomb is drawn from the pool of
// its difficulty, avoiding the bombs drawn most recently (a memory that spans
// packages and runs).
#include <vector>

#include "engine/component.h"
#include "engine/reflect.h"
#include "game/controller/bomb_info.h"
#include "game/shared_types.h"

namespace fb {

struct DifficultyLoop {
    int numberOfRepetitions = 0;     // further plays after the first, before the next loop
    int numberOfModulesToSolve = 1;  // per bomb of this loop (clamped to the bomb)
    std::vector<PackageDifficulty> difficultyOrder{PackageDifficulty::Easy};
    static void Describe(Describer<DifficultyLoop>& d);
};

class EndlessModeBombSetup : public Component {
    FB_COMPONENT(EndlessModeBombSetup, Component)
public:
    // Redraws allowed when a drawn bomb is still in memory; the last one is kept.
    static constexpr int kMaxRedraws = 100;

    int currentLoopID = 0;
    std::vector<Ref<BombsLevelConfig>> bombsDifficultyPackages;  // one pool per PackageDifficulty
    std::vector<DifficultyLoop> difficultyLoops{DifficultyLoop{}};
    std::vector<ObjectRef> bombs;          // the package being built
    std::vector<ObjectRef> previousBombs;  // the most recent draws, oldest first
    int minUniqueBombsInSequence = 15;     // length of that memory
    int numberOfRepetitions = 0;  // plays of the current loop after its first; -1 after a reset
    DifficultyLoop currentLoop;
    static void Describe(Describer<EndlessModeBombSetup>& d);

    void ResetEndlessPackageProgression();
    // Advances the loop counters and draws the next package (a new list).
    std::vector<ObjectRef> GetNextEndlessLevelPackage();
    // numberOfModulesToSolve of the loop being played.
    int GetNumberOfModules() const;

protected:
    void OnFirstFrame() override { ResetEndlessPackageProgression(); }

private:
    ObjectRef DrawAvoidingRecent(const BombsLevelConfig& pool);
    bool IsRecent(const ObjectRef& bomb) const;
};

}  // namespace fb
