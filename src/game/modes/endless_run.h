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

protected:
    bool ShowEndlessSummary();  // false when the scene has none
    void ShowBestEndlessCount();
};

}  // namespace fb
