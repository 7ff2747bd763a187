// Tools: the tools the player has earned, the tool bar with one button per
// earned tool, the selected tool, and the wrong-tool tip with a flash of the
// right tool's button.
#include "game/controller/tool_belt.h"

#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "game/controller/controller_errors.h"
#include "game/controller/tool_widgets.h"

namespace fb {

namespace {

// The button info of entry `index` of toolButtons, or nullptr with an error line
// naming the operation.
ToolChangeButtonInfo* ButtonInfo(const Component& controller, const std::vector<ObjectRef>& buttons,
                                 size_t index, const char* operation) {
    // The index is not checked here, so callers keep it below buttons.size(). An empty reference
    // and a button without the component each log their own error, and both give nullptr.
    const std::string entry = "toolButtons entry " + std::to_string(index);
    Object* button = buttons[index].Get();
    if (!button) {
        Missing(controller, operation, entry);
        return nullptr;
    }
    auto* info = button->GetComponent<ToolChangeButtonInfo>();
    if (!info)
        controller.GetScene().log.Error(std::string("BombGameManager.") + operation + ": " + entry +
                                            " has no ToolChangeButtonInfo",
                                        button->Path());
    return info;
}

}  // namespace

// With cutterRewardLevel 5 and screwdriverRewardLevel 10, a bombAmount of 10 gives both tools, but
// only the screwdriver when atExactly is set; 7 gives the cutter alone, or nothing with atExactly.
// A level of 0 is already reached with no bombs defused.
std::vector<Tool> ToolBelt::EarnedTools(int bombAmount, bool atExactly) const {
    std::vector<Tool> earned;
    const auto reached = [&](int level) {
        return atExactly ? bombAmount == level : bombAmount >= level;
    };
    if (reached(cutterRewardLevel)) earned.push_back(Tool::Cutter);
    if (reached(screwdriverRewardLevel)) earned.push_back(Tool::Screwdriver);
    return earned;
}

bool ToolBelt::Owns(Tool t) const {
    return std::find(availableTools.begin(), availableTools.end(), t) != availableTools.end();
}

// Only the first button is used to find the bar, so the result is nullptr when the list is empty,
// its first entry is empty, or that button has fewer than two ancestors.
Object* ToolBelt::ToolBar() const {
    if (toolButtons.empty() || !toolButtons[0]) return nullptr;
    Object* parent = toolButtons[0]->Parent();
    return parent ? parent->Parent() : nullptr;
}

// Rebuilds the bar from availableTools, useTools and tool, so it has to run again after any of
// them changes. The first broken entry ends the pass, leaving later buttons as they were.
void ToolBelt::ShowToolBar() {
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        ToolChangeButtonInfo* info = ButtonInfo(PartOwner(), toolButtons, i, "SetupTools");
        if (!info) return;
        Object& button = info->Owner();
        Object* bar = ToolBar();
        if (!bar) {
            PartOwner().GetScene().log.Error(
                "BombGameManager.SetupTools: the first tool button has no tool bar two levels up",
                PartOwner().Owner().Path());
            return;
        }
        // Every button starts hidden and is shown again only if its tool is found below, so a tool
        // not earned leaves no button behind.
        button.SetActive(false);
        if (availableTools.empty() || !useTools) {
            bar->SetActive(false);
            // The loop goes on rather than returning, so that the remaining buttons are switched
            // off too.
            continue;
        }
        bar->SetActive(true);
        for (Tool earned : availableTools) {
            if (earned != info->tool) continue;
            button.SetActive(true);
            info->SwitchButtonState(info->tool == tool);
        }
    }
}

// Changes the list only; the new button appears at the next ShowToolBar. Adding an owned tool
// again has no effect.
void ToolBelt::AddNewTool(Tool newTool) {
    if (!useTools) return;
    if (!Owns(newTool)) availableTools.push_back(newTool);
}

void ToolBelt::SwitchTool(Object& button) {
    auto* chosen = button.GetComponent<ToolChangeButtonInfo>();
    if (!chosen) {
        PartOwner().GetScene().log.Error(
            "BombGameManager.SwitchTool: the tapped tool button has no "
            "ToolChangeButtonInfo",
            button.Path());
        return;
    }
    PartOwner().GetScene().ControlTapped(button, true);
    // The selection is stored before the buttons are redrawn, so it holds even if a broken entry
    // stops the loop early.
    tool = chosen->tool;
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        ToolChangeButtonInfo* info = ButtonInfo(PartOwner(), toolButtons, i, "SwitchTool");
        if (!info) return;
        // Compares the objects, not their tools: if two buttons carried the same tool, only the
        // tapped one would light up here, while ShowToolBar would light both.
        info->SwitchButtonState(&info->Owner() == &button);
    }
}

void ToolBelt::ShowToolMessage(Tool neededTool) {
    // The configured tip doubles as its term: a table that has it translates it.
    const Localization& localization = PartOwner().GetScene().localization;
    SetTipText(localization.Has(wrongToolTip) ? localization.Get(wrongToolTip) : wrongToolTip);
    FlashToolButton(neededTool);
}

void ToolBelt::HideToolMessage() {
    SetTipText("");
}

// Flashes each button whose tool matches, and does nothing when none does. A broken entry stops
// the search, so a match after it is not flashed.
void ToolBelt::FlashToolButton(Tool flashTool) {
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        ToolChangeButtonInfo* info = ButtonInfo(PartOwner(), toolButtons, i, "FlashToolButton");
        if (!info) return;
        if (info->tool == flashTool) info->FlashTool();
    }
}

void ToolBelt::SetTipText(const std::string& text) {
    if (!tipsText) {
        Missing(PartOwner(), "SetTipText", "tipsText");
        return;
    }
    tipsText->text = text;
}

}  // namespace fb
