#include "game/game_types.h"

#include "engine/reflect.h"
#include "game/demo/drag_rotator.h"

namespace fb {

void RegisterGameTypes(TypeRegistry& registry) {
    registry.Add<DragRotator>();
}

}  // namespace fb
