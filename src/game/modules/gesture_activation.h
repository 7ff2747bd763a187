#pragma once
// The per-frame step that the gesture modules (pressure meter, pull pin) use
// in place of the base's: once active, a module runs its gesture check every
// frame whatever the controller's state (the controller ignores reports made
// outside play); an inactive one is switched on in play, with the
// instruction window closed, unless it is solved.
#include "game/modules/module_class.h"

namespace fb {

// True when the gesture check should run this frame. A missing controller is
// reported once per module (ModuleClass::Controller).
bool GestureModuleStep(ModuleClass& module);

}  // namespace fb
