#include "engine/engine_types.h"

#include "engine/physics/physics.h"
#include "engine/reflect.h"
#include "engine/render/camera.h"

namespace fb {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<Camera>();
    registry.Add<BoxCollider>();
    registry.Add<SphereCollider>();
}

}  // namespace fb
