#pragma once
// The tool belt: the tools the player has earned and the rule that earns them
// (each tool at its reward level of defused bombs), the selected tool, the tool
// bar with one button per earned tool, and the wrong-tool tip.
#include <string>
#include <string_view>
#include <vector>

#include "engine/handle.h"
#include "engine/ui/graphic.h"
#include "game/controller/controller_part.h"
#include "game/shared_types.h"

namespace fb {

class Object;

class ToolBelt : protected ControllerPart {
public:
    bool useTools = false;
    std::vector<Tool> availableTools;
    int cutterRewardLevel = 0;
    int screwdriverRewardLevel = 0;
    Tool tool = Tool::Hand;
    std::vector<ObjectRef> toolButtons;
    Ref<UIText> tipsText;
    std::string wrongToolTip = "Choose the right tool to each action!";

    // The earned-tool rule, in one place: the tools a player with `bombAmount`
    // defused bombs has earned (`atExactly`: only those earned by that very
    // bomb), the cutter first.
    std::vector<Tool> EarnedTools(int bombAmount, bool atExactly) const;
    bool Owns(Tool t) const;

    void AddNewTool(Tool newTool);
    // One button per earned tool on the tool bar (hidden without tools), the selected one lit.
    void ShowToolBar();
    void SwitchTool(Object& button);
    void ShowToolMessage(Tool neededTool);
    void HideToolMessage();
    void FlashToolButton(Tool flashTool);
    void SetTipText(const std::string& text);
    Object* ToolBar() const;  // the first tool button's parent's parent
};

}  // namespace fb
