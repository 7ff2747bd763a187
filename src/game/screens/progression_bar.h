#pragma once
// The rank progress bar's decorations: the current and next level numbers at
// its ends and a row of marks, one per bomb of the level's package, filled one
// by one as bombs are defused. It sits on the slider the controller fills.
#include <string>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/ui/graphic.h"

namespace fb {

class ProgressionBarUIHelper : public Component {
    FB_COMPONENT(ProgressionBarUIHelper, Component)
public:
    ObjectRef segmentsParent;  // holds the marks as children, in order
    Ref<UIText> currentLevelText;
    Ref<UIText> nextLevelText;
    int numberOfSegments = 0;     // marks made by the last SetupRankBar (casualHUD adds one)
    ObjectRef segmentIcon;        // template copied for each mark
    Color progressionColor;       // tint of a filled mark
    bool casualHUD = false;       // one mark more, so that every bomb fills one
    std::string barFilledSprite;  // sprite of a filled mark
    static void Describe(Describer<ProgressionBarUIHelper>& d);

    // Rebuilds the marks for a package of nSegments bombs and shows levels pRank + 1 and + 2.
    void SetupRankBar(int nSegments, int pRank);
    // Fills the mark of bomb `progress` (from 1); nothing when there is no such mark.
    void SetSegmentColor(int progress);
    // Destroys every child of segmentsParent.
    void ClearSegments();
    // Adds numberOfSegments copies of segmentIcon (one more with casualHUD).
    void CreateNewSegments();

private:
    // Children of segmentsParent not already on their way out (destruction
    // waits for the end of the frame).
    int LiveSegmentCount() const;
    Object* LiveSegment(int index) const;
};

}  // namespace fb
