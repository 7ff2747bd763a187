/*
 * Both components switch configured scene objects on and off through SetShown, which reports an
 * empty reference instead of using it. A tool bar button swaps between its selected and unselected
 * graphics, and can show a flash object that a delayed call hides again. The unlock script starts
 * with both tool pictures hidden, then shows the one asked for, after checking through its
 * controller link that tools are in use.
 */
#include "game/controller/tool_widgets.h"

#include <string>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/reflect.h"
#include "engine/scene.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/controller_link.h"

namespace fb {

FB_DEFINE_COMPONENT(ToolChangeButtonInfo)
FB_DEFINE_COMPONENT(ToolUnlockScript)

namespace {

// Shows or hides a configured object; false, with an error line naming the
// operation and the field, when it is empty.
bool SetShown(const Component& owner, const ObjectRef& object, bool shown, const char* operation,
              const char* field) {
    // The false result lets callers stop at the first empty field, so one call logs at most one
    // such error.
    if (!object) {
        EmptyReference(owner, operation, field);
        return false;
    }
    object->SetActive(shown);
    return true;
}

}  // namespace

// ---- ToolChangeButtonInfo --------------------------------------------------------

void ToolChangeButtonInfo::Describe(Describer<ToolChangeButtonInfo>& d) {
    d.Field("tool", &ToolChangeButtonInfo::tool);
    d.Field("selectedGraphics", &ToolChangeButtonInfo::selectedGraphics);
    d.Field("unselectedGraphics", &ToolChangeButtonInfo::unselectedGraphics);
    d.Field("flashObject", &ToolChangeButtonInfo::flashObject);
    d.Field("flashDuration", &ToolChangeButtonInfo::flashDuration);
    // FlashTool schedules this operation by its name, so the string here and the one given to
    // CallLater must stay the same.
    d.Operation("StopFlash", &ToolChangeButtonInfo::StopFlash);
}

void ToolChangeButtonInfo::FlashTool() {
    if (!SetShown(*this, flashObject, true, "ToolChangeButtonInfo.FlashTool", "flashObject"))
        return;
    // A second flash while one shows leaves two calls pending; the first hides it.
    CallLater("StopFlash", flashDuration);
}

void ToolChangeButtonInfo::StopFlash() {
    SetShown(*this, flashObject, false, "ToolChangeButtonInfo.StopFlash", "flashObject");
}

// Exactly one of the two graphics is shown when both are configured. If selectedGraphics is empty,
// the other is left untouched; if only unselectedGraphics is empty, the first has already changed.
void ToolChangeButtonInfo::SwitchButtonState(bool active) {
    const char* op = "ToolChangeButtonInfo.SwitchButtonState";
    if (!SetShown(*this, selectedGraphics, active, op, "selectedGraphics")) return;
    SetShown(*this, unselectedGraphics, !active, op, "unselectedGraphics");
}

// ---- ToolUnlockScript --------------------------------------------------------------

void ToolUnlockScript::Describe(Describer<ToolUnlockScript>& d) {
    d.Field("screwdriver", &ToolUnlockScript::screwdriver);
    d.Field("cutter", &ToolUnlockScript::cutter);
}

void ToolUnlockScript::OnCreate() {
    SetAllToolsOff();
}

void ToolUnlockScript::SetTool(Tool tool) {
    const char* op = "ToolUnlockScript.SetTool";
    BombGameManager* controller = link.Get(*this, op);
    if (!controller) return;
    // Checked on every call, so a picture left from an earlier call is cleared once tools are
    // switched off.
    if (!controller->useTools) {
        SetAllToolsOff();
        return;
    }
    if (tool == Tool::Cutter) {
        // The new picture is shown before the other is hidden, so an empty cutter field leaves the
        // screwdriver picture as it was. The branch below mirrors this.
        if (SetShown(*this, cutter, true, op, "cutter"))
            SetShown(*this, screwdriver, false, op, "screwdriver");
    } else if (tool == Tool::Screwdriver) {
        if (SetShown(*this, screwdriver, true, op, "screwdriver"))
            SetShown(*this, cutter, false, op, "cutter");
    }
    // The hand has no picture: nothing changes.
}

void ToolUnlockScript::SetAllToolsOff() {
    const char* op = "ToolUnlockScript.SetAllToolsOff";
    if (SetShown(*this, screwdriver, false, op, "screwdriver"))
        SetShown(*this, cutter, false, op, "cutter");
}

}  // namespace fb
