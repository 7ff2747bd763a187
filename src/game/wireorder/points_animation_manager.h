#pragma once
// PointsAnimationManager: lets content start the wire-order game's next level
// a moment after the points animation (NextLevel, then GameManagerNextLevel
// after `timeBeforeNextLevel` seconds). The win sequence advances the level by
// itself; nothing in the game calls this.
#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class PointsAnimationManager : public Component {
    FB_COMPONENT(PointsAnimationManager, Component)
public:
    float timeBeforeNextLevel = 1;
    static void Describe(Describer<PointsAnimationManager>& d);

    void NextLevel();
    void GameManagerNextLevel();
};

}  // namespace fb
