#pragma once
// The instruction-step rows of the wire, the switch (and toggle) and the key
// button: what each writes into the step item chosen for it.
#include "game/instructions/instruction_step.h"
#include "game/modules/module_class.h"

namespace fb {

// Applies the row of the module's kind to `item`, the step's item of that kind:
//   Wire             icon and text kept, imageToColor tinted with the wire's colour
//   Switch, Toggle   text := the label (switchLabel), unchanged
//   KeyButton        text and tint kept
// (Icons from instructionImage are set by the part every row shares.)
// Text writes leave the text label's visibility alone; showing and hiding the
// step's items is the caller's. True when the kind is one of these (even if a
// missing reference ended the row with an error line), false for any other kind.
bool SetupBasicStepRow(InstructionStepItem& item, ModuleClass& module);

}  // namespace fb
