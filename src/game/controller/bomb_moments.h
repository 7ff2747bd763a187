#pragma once
// The two ends a bomb can have, as the player sees them besides the windows.
//
// StatusLight: the little lamp on a bomb's casing. It shows its content colour
// (red: armed) until the bomb is defused; then it turns `defusedColor` and
// glows (drawn unlit, a touch larger), the first sign that the bomb is safe.
//
// BombDeparture: carries a defused bomb away: it rises by `rise` world units
// and turns `spinDegrees` about the vertical over `seconds`, starting slowly,
// while the bomb's own animation shrinks it. The controller adds it to the
// bomb when the removal starts; the bomb is destroyed later as before.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"

namespace fb {

class StatusLight : public Component {
    FB_COMPONENT(StatusLight, Component)
public:
    Color defusedColor{0.2f, 0.85f, 0.35f, 1};
    float defusedScale = 1.35f;  // the lamp grows by this factor as it lights
    bool defused = false;
    static void Describe(Describer<StatusLight>& d);

    void ShowDefused();  // green and glowing; a second call changes nothing
};

class BombDeparture : public Component {
    FB_COMPONENT(BombDeparture, Component)
public:
    float seconds = 0.6f;
    float rise = 2.5f;
    float spinDegrees = 200;
    float age = 0;
    Vec3 start{0, 0, 0};  // world position where the departure began
    static void Describe(Describer<BombDeparture>& d);

    // Adds a departure to `bomb` (or restarts the one it has) from where it stands.
    static BombDeparture& Start(Object& bomb);

protected:
    void OnFrame() override;

private:
    Quat startRotation{1, 0, 0, 0};
};

// Lights every status lamp of the bomb.
void ShowBombDefused(Object& bomb);

}  // namespace fb
