/*
 * Writes the run's counts into whichever labels the scene has and switches the marks beside them.
 * The end summary needs its root object: without it nothing changes and the caller gets false.
 */
#include "game/modes/endless_run.h"

#include <string>

#include "game/shown.h"

namespace fb {

bool EndlessRun::ShowEndlessSummary(bool assisted) {
    if (!endlessSummary) return false;
    if (endlessSummaryCountText)
        endlessSummaryCountText->text = std::to_string(endlessModeBombCount);
    const int best = assisted ? highestAssistedEndlessBombCount : highestEndlessBombCount;
    const int before = assisted ? assistedBestBeforeRun : bestBeforeRun;
    if (endlessSummaryBestText) endlessSummaryBestText->text = std::to_string(best);
    // Measured against the best from before the run, because the current best may already include
    // this run: 13 after 12 is new, 12 is not.
    SetShown(endlessSummaryNewBest, endlessModeBombCount > before);
    SetShown(endlessSummaryAssistMark, assisted);
    SetShown(endlessSummary, true);
    return true;
}

void EndlessRun::ShowBestEndlessCount() {
    if (highestEndlessBombCountText)
        highestEndlessBombCountText->text = std::to_string(highestEndlessBombCount);
    SetShown(assistedBest, highestAssistedEndlessBombCount > highestEndlessBombCount);
    if (assistedBestCountText)
        assistedBestCountText->text = std::to_string(highestAssistedEndlessBombCount);
}

}  // namespace fb
