#pragma once
// A panel held by screws over other modules. Each screw needs `tapsToUnscrew`
// turns with the screwdriver (any tool while tools are off); a screw whose
// last turn is done flies off, and when the last screw is out the panel flies
// off too, so the rays reach the modules behind it. The panel is not one of
// the bomb's modules to solve: its completion never reaches the controller.
#include <string>
#include <vector>

#include "engine/component.h"
#include "game/modules/module_class.h"

namespace fb {

class BlockingPanelScript : public ModuleClass {
    FB_COMPONENT(BlockingPanelScript, ModuleClass)
public:
    ObjectRef screws;               // parent of the screw objects
    ObjectRef panel;                // the plate that flies off at the end
    int tapsToUnscrew = 3;          // turns per screw
    ObjectRef screwParticles;       // effect copied at a screw on every turn
    std::vector<ObjectRef> screw;   // the children of screws, in order
    std::vector<int> screwTaps;     // turns left per screw
    std::vector<bool> screwsState;  // true while the screw is in place
    static void Describe(Describer<BlockingPanelScript>& d);

    // Vibration; with the wrong tool only the screwdriver tip, else one turn
    // of the tapped screw and the tip cleared.
    void Interact(Object* interactObject) override;
    // One turn of the screw: 30 degrees about its own z and 0.08 units out
    // along it, a burst of particles in its colour, the cut sound; its last
    // turn sends it flying. Then CheckScrews.
    void RemoveScrew(Object& tappedScrew);
    // Completes the panel when no screw is left in place.
    void CheckScrews();
    // The panel flies off. No log line, `completed` stays false and
    // OnCompleted is not called: the controller is never told.
    void CompletedModule() override;

    // What makes the panel impossible to take off (empty when it is sound):
    // a screw that needs fewer than one turn never comes out.
    std::string ConfigurationProblem() const;

    static constexpr float kTurnDegrees = 30;  // per tap, about the screw's own z
    static constexpr float kTurnLift = 0.08f;  // per tap, out along the screw's own z

protected:
    // Screws, their turns and states, the screws as the interactable objects,
    // the panel shown. Replaces the base step: moduleActive keeps its value.
    void OnFirstFrame() override;

private:
    void BurstAt(Object& tappedScrew);
};

}  // namespace fb
