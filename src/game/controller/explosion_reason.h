#pragma once
// The one line under the game-over banner that tells the player why the bomb
// exploded ("Pressed B; the list wanted TURN KEY first", "Released HOLD after
// 1.0 s of 2.5 s", "Time ran out with 2 modules left"). Each line is a
// localized template whose {0}, {1} the code fills; a module is named by its
// kind's word and its label, as its card names it.
#include <string>

namespace fb {

class Localization;
class ModuleClass;

// `done` reported itself solved while the list wanted `wanted` (nullptr: nothing).
std::string OutOfTurnReason(const Localization& words, ModuleClass& done, ModuleClass* wanted);
// `failed` reported a failure: a hold released early, a wrong code, a wrong hour.
std::string FailedReason(const Localization& words, ModuleClass& failed);
// The countdown reached zero with `modulesLeft` modules still to solve.
std::string TimeUpReason(const Localization& words, int modulesLeft);

}  // namespace fb
