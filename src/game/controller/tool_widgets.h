#pragma once
// The tool buttons of the tool bar, and the tool pictures on the reward and
// rank-up windows.
#include "engine/component.h"
#include "game/controller/controller_link.h"
#include "game/shared_types.h"

namespace fb {

class ToolChangeButtonInfo : public Component {
    FB_COMPONENT(ToolChangeButtonInfo, Component)
public:
    Tool tool = Tool::Hand;
    ObjectRef selectedGraphics;
    ObjectRef unselectedGraphics;
    ObjectRef flashObject;
    float flashDuration = 0;
    static void Describe(Describer<ToolChangeButtonInfo>& d);

    void FlashTool();  // shows flashObject; "StopFlash" after flashDuration
    void SwitchButtonState(bool active);
    void StopFlash();
};

class ToolUnlockScript : public Component {
    FB_COMPONENT(ToolUnlockScript, Component)
public:
    ObjectRef screwdriver;
    ObjectRef cutter;
    static void Describe(Describer<ToolUnlockScript>& d);

    void SetTool(Tool tool);
    void SetAllToolsOff();

protected:
    void OnCreate() override;  // SetAllToolsOff

private:
    ControllerLink link;
};

}  // namespace fb
