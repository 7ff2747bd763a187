/*
 * Finds the bomb in play and its modules by solving position, giving null when the position or
 * index is out of range.
 */
#include "game/controller/bomb_lineup.h"

#include "engine/object.h"
#include "game/modules/module_class.h"

namespace fb {

ModuleClass* BombLineup::ModuleAt(int k) const {
    if (!currentBomb || k < 0 || k >= static_cast<int>(modulesOrder.size())) return nullptr;
    // With modulesOrder {2, 0, 1}, k = 0 leads to _modules[2].
    const int index = modulesOrder[k];
    const auto& modules = currentBomb->_modules;
    if (index < 0 || index >= static_cast<int>(modules.size())) return nullptr;
    return modules[index].Get();
}

// The solved count doubles as the next position in modulesOrder.
ModuleClass* BombLineup::GetCurrentModule() const {
    return modulesSolved < modulesToSolve ? ModuleAt(modulesSolved) : nullptr;
}

Object* BombLineup::BombObject() const {
    return currentBomb ? &currentBomb->Owner() : nullptr;
}

}  // namespace fb
