#pragma once
// The bombs of play and the solving order: the packages of each rank, the bomb
// being played, which of its modules are to be solved and in what order, and
// how many are solved. Assembly lives in bomb_assembly.cpp, completion in
// completion.cpp.
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"
#include "game/controller/bomb_info.h"

namespace fb {

class ModuleClass;
class Object;

class BombLineup {
public:
    Vec3 bombScenePosition{0, 0, 0};
    std::vector<ObjectRef> bombs;
    std::vector<Ref<BombsLevelConfig>> levelBombs;
    Ref<BombsLevelConfig> maxRankBombPackage;
    int modulesToSolve = 0;
    int modulesSolved = 0;
    std::vector<int> modulesOrder;
    Ref<BombInfo> currentBomb;
    bool hasPlate = false;

    // The module at position k of the solving order, or nullptr.
    ModuleClass* ModuleAt(int k) const;
    // The module to solve next, or nullptr once all are solved.
    ModuleClass* GetCurrentModule() const;
    // The bomb object being played, or nullptr.
    Object* BombObject() const;
};

}  // namespace fb
