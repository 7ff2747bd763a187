#pragma once
// The state of Endless mode in the two-mode game: the bombs defused in this run
// and the best run, the packages it draws from, where its bomb stands, and the
// summary shown when a run ends.
#include "engine/handle.h"
#include "engine/math.h"
#include "engine/ui/graphic.h"

namespace fb {

class EndlessModeBombSetup;

class EndlessRun {
public:
    ObjectRef endlessProgression;
    Ref<UIText> endlessModeBombCountText;
    int endlessModeBombCount = 0;
    int highestEndlessBombCount = 0;
    int endlessCurrentNumberOfModules = 1;
    Ref<EndlessModeBombSetup> endlessBombsPackages;
    Vec3 endlessModeBombPosition{0, 0, 0};
    Vec3 normalModeBombPosition{0, 0, 0};
    // Optional: the menu's label of the best Endless count ("BEST: 12").
    Ref<UIText> highestEndlessBombCountText;
    // The end of an Endless run: bombs defused, the best run, "new best".
    ObjectRef endlessSummary;
    Ref<UIText> endlessSummaryCountText;
    Ref<UIText> endlessSummaryBestText;
    ObjectRef endlessSummaryNewBest;
    int bestBeforeRun = 0;  // the best count when the run began
    // Runs made with an assist: the best assisted run beside the plain best,
    // and the menu's optional line that shows it with its mark.
    int highestAssistedEndlessBombCount = 0;
    int assistedBestBeforeRun = 0;
    ObjectRef assistedBest;              // shown while the assisted best is above the plain one
    Ref<UIText> assistedBestCountText;   // its count
    ObjectRef endlessSummaryAssistMark;  // on the summary of an assisted run

protected:
    // false when the scene has none; an assisted run is measured against the
    // assisted best, and says so.
    bool ShowEndlessSummary(bool assisted);
    void ShowBestEndlessCount();
};

}  // namespace fb
