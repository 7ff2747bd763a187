#include "engine/ui/ui_events.h"

namespace fb {
void DispatchPointerEvents(Scene&) {}
}  // namespace fb
