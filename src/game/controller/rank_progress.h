#pragma once
// The player's progress: bombs defused overall, the rank and the bombs defused
// in it, the experience each rank needs, and the rank bar that shows it.
#include <vector>

#include "engine/handle.h"
#include "engine/ui/slider.h"

namespace fb {

class RankProgress {
public:
    int _playerOverallProgress = 0;
    int currentLevel = 0;
    int currentLevelProgression = 0;
    float rankBarProgress = 0;
    bool isMaxRank = false;
    std::vector<int> ranksXP;
    int currentBombAmount = 0;
    Ref<Slider> rankBarUI;
    Ref<Slider> rankBarUIMaxed;

    int playerOverallProgress() const { return _playerOverallProgress; }
    void playerOverallProgress(int value) { _playerOverallProgress = value; }
};

}  // namespace fb
