#pragma once
// What the wire-order game shows: its four views (menu, game, score,
// ranking), the order pop-up, the score and the ranking's rows, and which
// view is current.
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/animation/animator.h"
#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"

namespace fb {

class WireOrderViews {
public:
    enum class Cameras { Menu = 0, Game = 1, Score = 2 };

    struct Players {
        std::string name;
        int score = 0;
        Players() = default;
        Players(std::string name, int score) : name(std::move(name)), score(score) {}
        static void Describe(Describer<Players>& d);
    };
    struct RankingFields {
        Ref<UIText> name;
        Ref<UIText> score;
        static void Describe(Describer<RankingFields>& d);
    };

    ObjectRef Menu, Game, Score, Ranking;  // the four views
    Ref<Button> menuPlayButton;
    ObjectRef popUpCanvas;
    std::vector<ObjectRef> popUpWires;  // each with a UIImage: the i-th wire to cut
    Ref<Button> popUpPlayButton;
    ObjectRef gameCanvas;
    ObjectRef gameScore;
    Ref<UIText> gamePoints;
    Ref<Animator> pointsAnimator;
    ObjectRef animGameOver;
    Ref<AnimationClip> gameOverAnimation;  // its length is the explosion's
    Ref<UIText> scorePoints;
    Ref<Button> playAgainButton;
    Ref<Button> facebookShare;  // its click does nothing
    std::vector<Ref<Button>> openRankingButtons;
    Ref<Button> closeRankingButton;
    std::string playerName = "You";
    std::vector<RankingFields> rankingFields;  // top row first
    std::vector<Players> fakePlayers;

    Cameras currentCamera = Cameras::Menu;
};

}  // namespace fb
