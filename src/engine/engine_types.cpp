#include "engine/engine_types.h"

#include "engine/reflect.h"

namespace fb {

void RegisterEngineTypes(TypeRegistry& registry) {
    (void)registry;
}

}  // namespace fb
