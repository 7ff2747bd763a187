#pragma once
// Modules a bomb carries that this bomb's list does not ask for. Touching one
// ends the game as a module out of turn does, so a player must see that they
// are out of play: at set-up every part of such a module is drawn darker
// ("_Dim" on its meshes, its written labels' colour), switched off. Its own
// colours stay as they are, so its letter and card colour still read true.
#include <vector>

#include "engine/handle.h"

namespace fb {

class ModuleClass;

// Darkens the modules of `modules` whose index is not among the first
// `toSolve` entries of `order`. Returns how many it darkened.
int DimUnlistedModules(const std::vector<Ref<ModuleClass>>& modules, const std::vector<int>& order,
                       int toSolve);

}  // namespace fb
