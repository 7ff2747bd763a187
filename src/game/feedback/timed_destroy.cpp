/*
 * Adds up frame time and destroys the owner once the sum is long enough.
 */
#include "game/feedback/timed_destroy.h"

#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(TimedDestroy)

void TimedDestroy::Describe(Describer<TimedDestroy>& d) {
    d.Field("seconds", &TimedDestroy::seconds);
    d.State("age", &TimedDestroy::age);
}

void TimedDestroy::OnFrame() {
    age += GetScene().time.deltaTime;
    // With `seconds` at zero the owner goes on its first frame.
    if (age >= seconds) GetScene().Destroy(&Owner());
}

}  // namespace fb
