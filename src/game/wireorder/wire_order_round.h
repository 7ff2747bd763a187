#pragma once
// The state of a wire-order level: the wires at their slots, the order they
// must be cut in and how far the player is, the level's points, and the two
// countdowns (the order pop-up's and the cutting's) with the clock that shows it.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/wireorder/level_config.h"

namespace fb {

class WireOrderRound {
public:
    struct ColorData {
        Color colorData;
        std::string colorName;
        static void Describe(Describer<ColorData>& d);
    };

    int pointsPerLevel = 0;  // overwritten at each level start
    int initialLevel = 1;    // counted from 1 in content; 0-based from the first frame
    Ref<UIText> clockText;
    std::vector<ObjectRef> wires;  // per slot, each with a UIImage
    std::vector<Ref<Button>> wiresButtons;
    std::vector<ObjectRef> wiresCut;  // per slot, each with a UIImage
    std::vector<ObjectRef> wiresCutTips, wiresCutTipsBack;
    std::vector<ColorData> colors;
    Ref<LevelConfig> levels;

    int currentScore = 0;
    float time = 0;
    float popUpTime = 0;
    float timeSeeingPopup = 0;
    int wireAmount = 0;
    int wireCut = 0;
    int initialPoints = 0;  // always 0
    bool enableCountdown = false;
    bool enablePopupCountdown = false;
    int nextWire = 0;
    int currentLevel = 0;
    int previousSecond = 0;
    int maxWireAmount = 6;
    std::vector<int> initialOrder;  // entry i: colour index of the i-th wire to cut
    std::vector<int> finalOrder;    // entry i: slot of the i-th wire to cut
};

}  // namespace fb
