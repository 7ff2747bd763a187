#include "game/modes/endless_run.h"

#include <string>

#include "game/shown.h"

namespace fb {

bool EndlessRun::ShowEndlessSummary() {
    if (!endlessSummary) return false;
    if (endlessSummaryCountText)
        endlessSummaryCountText->text = std::to_string(endlessModeBombCount);
    if (endlessSummaryBestText)
        endlessSummaryBestText->text = std::to_string(highestEndlessBombCount);
    SetShown(endlessSummaryNewBest, endlessModeBombCount > bestBeforeRun);
    SetShown(endlessSummary, true);
    return true;
}

void EndlessRun::ShowBestEndlessCount() {
    if (highestEndlessBombCountText)
        highestEndlessBombCountText->text = std::to_string(highestEndlessBombCount);
}

}  // namespace fb
