#pragma once
// The two-mode game's screens beyond the menu, level selection and play: the
// note of an armed back key, the pause button and panel, the game-over
// choices, and the rank-up card's line of what the rank brought.
#include "engine/handle.h"
#include "engine/ui/graphic.h"

namespace fb {

class CasualScreens {
public:
    // The menu's note shown while the back key is armed to leave; after
    // backToLeaveSeconds the arming lapses and the next press arms again.
    ObjectRef backToLeaveHint;
    float backToLeaveSeconds = 2;
    float backArmedLeft = 0;  // seconds the back key stays armed
    // The game screen's pause button, and the panel it opens (Resume, Leave).
    ObjectRef pauseButton;
    ObjectRef pausePanel;
    // Retry and Levels under the game-over banner in Levels mode; the flow
    // returns to level selection by itself after gameOverReturnSeconds.
    ObjectRef gameOverChoices;
    float gameOverReturnSeconds = 2;
    // The rank-up card's line of what the rank brought (a level, a tool).
    Ref<UIText> rankUpBroughtText;
};

}  // namespace fb
