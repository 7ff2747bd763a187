#include "game/game_types.h"

#include "engine/reflect.h"

namespace fb {

void RegisterGameTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace fb
