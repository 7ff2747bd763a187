#pragma once
// The instruction-step rows of the keypad, the clock, the pressure meter and
// the pull pin: what each writes into the step item chosen for it.
#include <string>

#include "game/instructions/instruction_step.h"
#include "game/modules/module_class.h"

namespace fb {

// Applies the row of the module's kind to `item`, the step's item of that kind:
//   Keypad         icon, text and tint kept
//   Clock          text := the target hour as "HH:00" (9 gives "09:00")
//   PressureMeter  text := pressureLabel upper-cased
//   PullPin        text and tint kept
// (Icons from instructionImage are set by the part every row shares.) Text
// writes leave the text label's visibility alone. True when the kind is one
// of these (even if a missing reference ended the row with an error line),
// false for any other kind.
bool SetupKeypadStepRow(InstructionStepItem& item, ModuleClass& module);

// "07:00" for 7, "15:00" for 15: the hour with at least two digits.
std::string HourText(int hour);

}  // namespace fb
