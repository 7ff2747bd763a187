#pragma once
// TimedDestroy: removes its object `seconds` of game time after it became
// active. Effects that are copied into the scene (the explosion) carry it, so
// nobody has to remember to clean them up.
#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

class TimedDestroy : public Component {
    FB_COMPONENT(TimedDestroy, Component)
public:
    float seconds = 2;
    static void Describe(Describer<TimedDestroy>& d);

protected:
    void OnFrame() override;

private:
    float age = 0;
};

}  // namespace fb
