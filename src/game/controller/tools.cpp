// Tools: the tools the player has earned, the tool bar with one button per
// earned tool, the selected tool, and the wrong-tool tip with a flash of the
// right tool's button.
#include <algorithm>
#include <string>

#include "engine/object.h"
#include "engine/scene.h"
#include "engine/ui/graphic.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_errors.h"
#include "game/controller/tool_widgets.h"

namespace fb {

namespace {

// The button info of entry `index` of toolButtons, or nullptr with an error line
// naming the operation.
ToolChangeButtonInfo* ButtonInfo(const BombGameManager& controller, size_t index,
                                 const char* operation) {
    // Built before the checks because both error messages use it. The index must be below
    // toolButtons.size(), which the loops in this file ensure.
    const std::string entry = "toolButtons entry " + std::to_string(index);
    Object* button = controller.toolButtons[index].Get();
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

// Climbs two levels from the first button, so the buttons are expected to share one bar. An empty
// list, an empty first entry or a missing ancestor gives nullptr.
Object* BombGameManager::ToolBar() const {
    if (toolButtons.empty() || !toolButtons[0]) return nullptr;
    Object* parent = toolButtons[0]->Parent();
    return parent ? parent->Parent() : nullptr;
}

// Brings the buttons in line with availableTools, useTools and the selected tool. It returns at
// the first entry without usable button info, so the entries after it keep their previous state.
void BombGameManager::SetupTools() {
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        ToolChangeButtonInfo* info = ButtonInfo(*this, i, "SetupTools");
        if (!info) return;
        Object& button = info->Owner();
        Object* bar = ToolBar();
        if (!bar) {
            GetScene().log.Error(
                "BombGameManager.SetupTools: the first tool button has no tool bar two levels up",
                Owner().Path());
            return;
        }
        // Hiding comes first because the loop below only ever shows: a button whose tool is not in
        // availableTools simply stays hidden.
        button.SetActive(false);
        if (availableTools.empty() || !useTools) {
            // With no tools to offer the whole bar goes, yet the loop continues so each button is
            // also hidden by itself.
            bar->SetActive(false);
            continue;
        }
        bar->SetActive(true);
        for (Tool earned : availableTools) {
            if (earned != info->tool) continue;
            button.SetActive(true);
            // Lights the button of the current selection. While tool is Tool::Hand, the cutter and
            // screwdriver buttons are both drawn unselected.
            info->SwitchButtonState(info->tool == tool);
        }
    }
}

// Keeps availableTools free of duplicates and ignores the request while tools are not in use. The
// bar is not redrawn here; SetupTools does that.
void BombGameManager::AddNewTool(Tool newTool) {
    if (!useTools) return;
    if (std::find(availableTools.begin(), availableTools.end(), newTool) == availableTools.end())
        availableTools.push_back(newTool);
}

void BombGameManager::SwitchTool(Object& button) {
    auto* chosen = button.GetComponent<ToolChangeButtonInfo>();
    if (!chosen) {
        GetScene().log.Error(
            "BombGameManager.SwitchTool: the tapped tool button has no "
            "ToolChangeButtonInfo",
            button.Path());
        return;
    }
    GetScene().ControlTapped(button, true);
    // Set ahead of the loop, so the new selection stands even when a broken entry keeps some
    // buttons from being redrawn.
    tool = chosen->tool;
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        ToolChangeButtonInfo* info = ButtonInfo(*this, i, "SwitchTool");
        if (!info) return;
        // Identity decides, so the tapped button is lit and every other one reached is unlit,
        // whatever tools they hold.
        info->SwitchButtonState(&info->Owner() == &button);
    }
}

// The text stays until SetTipText replaces it, for example through HideToolMessage, whereas the
// flash ends by its own delayed call.
void BombGameManager::ShowToolMessage(Tool neededTool) {
    // The configured tip doubles as its term: a table that has it translates it.
    const Localization& localization = GetScene().localization;
    SetTipText(localization.Has(wrongToolTip) ? localization.Get(wrongToolTip) : wrongToolTip);
    FlashToolButton(neededTool);
}

void BombGameManager::HideToolMessage() {
    SetTipText("");
}

// Goes through the whole list instead of stopping at the first match, so several buttons with the
// same tool would all flash. No match means no flash and no error.
void BombGameManager::FlashToolButton(Tool flashTool) {
    for (size_t i = 0; i < toolButtons.size(); ++i) {
        ToolChangeButtonInfo* info = ButtonInfo(*this, i, "FlashToolButton");
        if (!info) return;
        if (info->tool == flashTool) info->FlashTool();
    }
}

void BombGameManager::SetTipText(const std::string& text) {
    if (!tipsText) {
        Missing(*this, "SetTipText", "tipsText");
        return;
    }
    tipsText->text = text;
}

}  // namespace fb
