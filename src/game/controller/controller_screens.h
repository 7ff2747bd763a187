#pragma once
// What the controller shows: the menu and game screens, the windows closed by a
// tap (ready, reward, rank-up) with the flags that tell a tap this window saw
// begin, the game-over banner, the tool hint, and the instruction checks.
#include <string>

#include "engine/handle.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "game/controller/controller_part.h"

namespace fb {

class MenuScreen;
class GameScreen;
class InstructionUIHelper;

class ControllerScreens : protected ControllerPart {
public:
    Ref<MenuScreen> menuScreen;
    Ref<GameScreen> gameScreen;
    bool readyWindowTouch = false;
    bool rewardWindowTouch = false;
    bool rankUpWindowTouch = false;
    bool menuTouch = false;
    ObjectRef gameOverObject;
    Ref<UIText> gameOverText;
    std::string wrongActionText = "WRONG";
    std::string timeUpText = "OUT OF TIME";
    // Optional, beyond the banner: the line under the game-over text that says
    // why the bomb exploded, in the player's language ("Released HOLD after
    // 1.0 s of 2.5 s"). Empty: the banner shows only its text.
    Ref<UIText> explosionReasonText;
    // Optional: a template of the blast the player sees where the bomb was when
    // it explodes (flash, fireball, debris, smoke). The game over places a copy
    // there with the bang and hides the bomb's look inside it (ExplodeBomb
    // removes the bomb itself later); the copy removes itself (TimedDestroy).
    // Empty: nothing is shown and the bomb stays in sight.
    ObjectRef explosionEffect;
    ObjectRef defusedPopUpMessage;
    ObjectRef rewardUI;
    ObjectRef rankUpUI;
    Ref<UIText> rankUpText;
    ObjectRef tutorialUI;

    // The instruction checks: how many a bomb allows and has left, the list
    // shown, and whether it is shown in play.
    int instructionsChecksAvailable = 1;
    int currentInstructionsChecksAvailable = 0;
    bool allInstructionsTogether = true;
    Ref<InstructionUIHelper> currentInstructions;
    bool instructionsAlwaysVisible = false;
    bool screwInstructionsPlaced = false;
    Ref<UIText> extraInstructionsText;
    Ref<Button> showInstructionButton;
    Ref<UIText> instructionsChecksNumber;
    bool inGameInstructions = false;

protected:
    // Tap-release pattern shared by the window handlers: true when the handler
    // should act this frame.
    bool TapReleased(bool& flag);
};

}  // namespace fb
