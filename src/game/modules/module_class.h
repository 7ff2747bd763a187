#pragma once
// The base of every bomb module. A module handles its own input: while active
// it watches the first touch (or the mouse), recognises a tap, casts a ray from
// the main camera and hands a hit on one of its interactable objects to
// Interact(). It reports its outcome only through OnCompleted / OnFailed, which
// the bomb wires to the game controller.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tap_tracker.h"
#include "game/modules/module_look.h"
#include "game/shared_types.h"

namespace fb {

class BombGameManager;

class ModuleClass : public Component {
    FB_COMPONENT(ModuleClass, Component)
public:
    using Callback = std::function<void(ModuleClass&)>;

    // Fields, in declaration order.
    bool specialEventModule = false;  // completing opens a crate instead of reporting
    ObjectRef specialEventObject;     // carries a ModuleSpecialEventHelper
    bool moduleActive = false;        // processes input
    bool isBlockedByPanel = false;    // shut away in a crate until it opens
    ModuleType moduleType = ModuleType::None;
    bool groupInfo = false;  // a following same-kind module shares this module's step
    float startTouchTime = 0;
    float endTouchTime = 0;
    float touchTime = 0;
    Vec3 touchStartPosition{0, 0, 0};
    Vec3 touchEndPosition{0, 0, 0};
    float tapMaxDistance = 25;  // pixels; a touch ending this far or farther is no tap
    float clickStartTime = 0;
    float clickEndTime = 0;
    float clickTime = 0;
    bool clickStarted = false;
    float tapMaxTime = 0.2f;  // seconds; a longer touch or click is no tap
    bool touchstarted = false;
    float moduleTime = 3;  // seconds this module adds to the countdown
    bool completed = false;
    std::string instructionImage;  // sprite of the module's instruction step
    std::string label;
    std::vector<ObjectRef> interactableObjects;
    std::vector<Callback> OnCompleted;  // multicast, in the order added
    std::vector<Callback> OnFailed;

    static void Describe(Describer<ModuleClass>& d);

    std::string Label() { return GetLabel(); }
    bool IsCompleted() const { return completed; }

    // Virtual operations, the per-frame step first.
    virtual std::string GetLabel();
    virtual void Tap(Vec3 touchPosition);
    virtual void Interact(Object* interactObject);
    virtual void SetInteractionArray(std::vector<ObjectRef> newArray);
    virtual void CompletedModule();
    virtual void FailedModule();
    virtual void ShowTip(Tool ntool);
    virtual void HideTip();
    virtual void HoldModule(bool isHolding);

    void StartModule();
    void DeactivateModule();

    // What the player sees of the module and how far it is: read by the
    // instruction cards, the module's tap lamps and the look-alike marks.
    // Kinds with a colour or with several taps override them.
    virtual ModuleLook Look() { return {}; }
    virtual int TapsInAll() const { return 1; }  // taps that solve the module from the start
    virtual int TapsStillNeeded() const { return completed ? 0 : 1; }

    // This module's tap limits (tapMaxTime, tapMaxDistance), as the tap
    // tracker takes them; the press highlight borrows them too.
    TapLimits TapRules() const { return {tapMaxTime, tapMaxDistance}; }

protected:
    void OnFrame() override;       // activation and tap recognition
    void OnFirstFrame() override;  // moduleActive := false

    // Tap recognition through the shared tap tracker (engine/tap_tracker.h):
    // fills the touch and click fields and calls Tap for a tap.
    void TapVerification();
    void IgnorePresses();  // the instruction window is open: its presses are its own

    TapTracker taps;  // the presses this module has seen

public:
    // The controller: every module kind (and its gesture step) reaches it here. When it is empty,
    // one error line per module, naming the operation (`where`, "WireScript.Interact") that first
    // found it so; nullptr.
    BombGameManager* Controller(std::string_view where, std::string_view consequence = {});
    // The controller or nullptr, without a report (an optional effect, a sound).
    static BombGameManager* ControllerIfAny();

private:
    // Runs a snapshot of a callback list with this module.
    void RunCallbacks(const std::vector<Callback>& callbacks);

    bool reportedNoController = false;  // the missing-controller error is written once
};

}  // namespace fb
