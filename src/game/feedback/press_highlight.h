#pragma once
// PressHighlight: every press on a module's part lights that part up while the
// finger (or the mouse button) is down, so the player sees that the press was
// taken even when it will not count as a tap (held too long, slid away). The
// tap rules themselves stay with the module; this only shows the press.
//
// It sits on the controller's object and runs during play: at a press it casts
// one ray from the main camera, and when the nearest hit is one of the parts a
// module acts on (its interactableObjects), it sets "_Highlight" on every mesh
// renderer of that part. The renderer brightens what it draws by that amount.
// The light dims to `lateHighlight` once the press has lasted longer than the
// module's tap limit (measured by the shared tap tracker, as the module
// measures it), and goes out at the release, a cancel, or when play ends.
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/tap_tracker.h"

namespace fb {

class Object;

class PressHighlight : public Component {
    FB_COMPONENT(PressHighlight, Component)
public:
    float highlight = 0.45f;      // brightening while the press can still be a tap
    float lateHighlight = 0.15f;  // once it has been held past the tap limit
    static void Describe(Describer<PressHighlight>& d);

protected:
    void OnFrame() override;
    void OnDisable() override { Release(); }

private:
    void Press(Vec2 screenPoint, PressSource source);
    void Release();
    void Light(float amount);

    ObjectRef part;  // the part lit now, empty between presses
    TapTracker presses;
    PressSource pressSource = PressSource::None;  // the pointer that lit the part
    TapLimits tapLimits;                          // the lit part's module's
};

}  // namespace fb
