#pragma once
// ModuleCloseUp: brings the module being played close enough for a finger.
//
// On a phone the whole bomb is a few hundred pixels wide, so a keypad's keys
// or a row of wires are far smaller than a fingertip. A tap on a module whose
// parts are smaller than a finger does not act on a part: it moves the main
// camera, in `seconds`, to face that module, framed to fill the free middle of
// the screen. Parts that measure at least a finger in the current view take
// taps as usual (so a large button acts at once, and in a close-up every part
// does). The close-up ends, with the same move back, on a tap beside the
// module, on a turn of the bomb (a swipe or a mouse drag), when the module
// is solved, and when the bomb leaves play. The clock, the
// list and the tool bar stay where they are: nothing is hidden while the
// countdown runs.
//
// While the camera moves no module takes a tap (`TakesFingers` is false), so a
// tap is never judged against a view the player did not see; the module in
// close-up takes every tap, as near as the screen lets it come. A scene without
// a close-up (the small test scenes) lets every module take every tap.
#include "engine/component.h"
#include "engine/math.h"
#include "engine/reflect.h"
#include "engine/tap_tracker.h"
#include "game/controller/module_measure.h"

namespace fb {

class BombGameManager;
class Camera;
class ModuleClass;

class ModuleCloseUp : public Component {
    FB_COMPONENT(ModuleCloseUp, Component)
public:
    float seconds = 0.25f;       // the camera's move in or out
    float widthShare = 0.86f;    // of the screen's width the module may fill
    float heightShare = 0.45f;   // of its height: the band between the list and the tools
    float centreHeight = 0.47f;  // where the module's middle sits, from the bottom
    static void Describe(Describer<ModuleCloseUp>& d);

    static Ref<ModuleCloseUp> instance;  // the scene's close-up, when it has one

    // Whether the module's parts take touches now: no close-up in the scene,
    // or the camera at rest and every part of the module big enough for a
    // finger (PartsFitFinger).
    static bool TakesFingers(ModuleClass& module);
    // A fingertip on any active part (collider) of the module, wherever on the
    // part it lands, reaches that part and no neighbour or empty space. Kept
    // per module while what it depends on holds (module_measure.h).
    static bool PartsFitFinger(ModuleClass& module);
    // How many pixels a fingertip covers on this screen (44 of a phone's 360
    // CSS px across).
    static float FingerPixels(Vec2 screenSize);

    // The module in close-up (also while the camera moves to it), or nullptr.
    ModuleClass* Module() const { return module.Get(); }
    bool Moving() const { return blend != (module ? 1.0f : 0.0f); }
    // Starts the move to `target`, or back to the whole bomb with nullptr.
    void Show(ModuleClass* target);

protected:
    void OnCreate() override;
    void OnDestroy() override;
    void OnFrame() override;

private:
    void HandleTap(Vec2 point);
    bool ShouldLeave(BombGameManager& game) const;
    void PlaceCamera();
    // The camera's pose that frames the module (position, rotation).
    bool Framing(ModuleClass& target, Camera& camera, Vec3& position, Quat& rotation);

    Ref<ModuleClass> module;
    float blend = 0;  // 0: the camera rests; 1: it frames the module
    bool resting = true;
    Vec3 restPosition{0, 0, 0};
    Quat restRotation{1, 0, 0, 0};
    Vec3 closePosition{0, 0, 0};  // the last framing, kept for the way back
    Quat closeRotation{1, 0, 0, 0};
    Quat bombRotation{1, 0, 0, 0};  // the bomb's turn when the close-up began
    TapTracker taps;
    bool pressAimsAtBomb = false;  // the press in progress began in play, off the controls
    ModuleMeasures measures;       // each module's face and fingertip fit, kept while they hold
};

}  // namespace fb
