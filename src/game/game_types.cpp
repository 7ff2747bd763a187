#include "game/game_types.h"

#include "engine/reflect.h"
#include "game/demo/click_counter.h"
#include "game/demo/drag_rotator.h"
#include "game/demo/tap_picker.h"

namespace fb {

void RegisterGameTypes(TypeRegistry& registry) {
    registry.Add<ClickCounter>();
    registry.Add<DragRotator>();
    registry.Add<TapPicker>();
}

}  // namespace fb
