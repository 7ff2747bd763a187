#include "game/controller/tool_widgets.h"

namespace fb {

FB_DEFINE_COMPONENT(ToolChangeButtonInfo)
FB_DEFINE_COMPONENT(ToolUnlockScript)

void ToolChangeButtonInfo::Describe(Describer<ToolChangeButtonInfo>& d) {
    d.Field("tool", &ToolChangeButtonInfo::tool);
    d.Field("selectedGraphics", &ToolChangeButtonInfo::selectedGraphics);
    d.Field("unselectedGraphics", &ToolChangeButtonInfo::unselectedGraphics);
    d.Field("flashObject", &ToolChangeButtonInfo::flashObject);
    d.Field("flashDuration", &ToolChangeButtonInfo::flashDuration);
}
void ToolChangeButtonInfo::FlashTool() {}
void ToolChangeButtonInfo::SwitchButtonState(bool) {}
void ToolChangeButtonInfo::StopFlash() {}
void ToolUnlockScript::Describe(Describer<ToolUnlockScript>& d) {
    d.Field("screwdriver", &ToolUnlockScript::screwdriver);
    d.Field("cutter", &ToolUnlockScript::cutter);
}
void ToolUnlockScript::SetTool(Tool) {}
void ToolUnlockScript::SetAllToolsOff() {}
void ToolUnlockScript::OnCreate() {}

}  // namespace fb
