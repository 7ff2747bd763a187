#include "engine/engine_types.h"

#include "engine/reflect.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"

namespace fb {

void RegisterEngineTypes(TypeRegistry& registry) {
    registry.Add<Canvas>();
    registry.Add<UIRect>();
    registry.Add<CanvasGroup>();
    registry.Add<UIText>();
    registry.Add<UIImage>();
    registry.Add<Slider>();
    registry.Add<Button>();
}

}  // namespace fb
