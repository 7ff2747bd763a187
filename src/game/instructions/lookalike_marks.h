#pragma once
// Look-alike modules: two modules of one bomb that would show the same card
// and look the same (two keys, two clocks, two red buttons) cannot be told
// apart by a player. When a bomb is set up, each module of such a set gets a
// number, 1, 2, ... in the bomb's module order, written on a tag on the module
// and on its card (ModuleMark), so any bomb, built in or mixed, stays readable.
#include <string>
#include <vector>

#include "engine/object.h"

namespace fb {

class ModuleClass;

// What a player can tell a module by: the card item that shows it, the letter
// of its colour and the name written on it. Equal keys are look-alikes.
std::string LookalikeKey(ModuleClass& module);

// Marks every module of `modules` that has a look-alike among them. Returns
// how many were marked.
int MarkLookalikeModules(const std::vector<Ref<ModuleClass>>& modules);

}  // namespace fb
