#pragma once
// The instruction-step rows of the buttons, the covered button, the removable
// part and the batteries: which item presents the module and what it writes
// into that item.
#include "game/instructions/instruction_step.h"
#include "game/modules/module_class.h"

namespace fb {

// The kind of the step item that presents the module: its own kind, except a
// removable part that is not a toy part, which is shown as a coloured button.
ModuleType ButtonStepItemKind(ModuleClass& module);

// Applies the row of the module's kind to `item` (the item ButtonStepItemKind chose):
//   Button          text := the "Hold - Instructions Step" term when it must be held
//                   (a plain ModuleClass marked Button is a tap button)
//   HoldButton      text := the "Hold - Instructions Step" term
//   CoveredButton   text := instructionsName, unchanged
//   RemovablePart   a toy part keeps text and tint; otherwise imageToColor := its colour
//   ColoredButton   imageToColor := the colour of the module's removable part
//   Batteries       text and tint kept
// (Icons from instructionImage are set by the part every row shares.) Text
// writes leave the text label's visibility alone. True when the kind is one of
// these (even if a missing reference ended the row with an error line).
bool SetupButtonStepRow(InstructionStepItem& item, ModuleClass& module);

}  // namespace fb
