#pragma once
// A detached part of a bomb (a battery, a screw, the screws panel) that flies
// off in a straight line and is then destroyed. Modules start it with
// RemoveFromPlay; it never talks to the game controller.
#include "engine/component.h"
#include "engine/math.h"

namespace fb {

class ObjectVisualRemoval : public Component {
    FB_COMPONENT(ObjectVisualRemoval, Component)
public:
    float distanceFromOrigin = 10;   // world units flown before the part is destroyed
    Vec3 direction{0, 0, 1};         // flight direction in the part's own axes
    float speed = 60;                // world units per second
    float hudZ = 80;                 // destroyed as soon as its world z is below this
    Vec3 originalPosition{0, 0, 0};  // world position where the flight started
    bool removing = false;           // in flight
    static void Describe(Describer<ObjectVisualRemoval>& d);

    // Detaches the part from its parent where it stands (it no longer turns
    // with the bomb) and starts the flight from there. Called again during a
    // flight, it measures the distance afresh from the current position.
    void RemoveFromPlay();

protected:
    void OnFrame() override;  // one step of the flight, or the end of it
};

}  // namespace fb
