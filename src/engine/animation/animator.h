#pragma once
// Animation controllers: states that play clips, transitions fired by named
// triggers, float parameters, and "play state X at normalized time t".
//
// Each per-frame step of an enabled animator on an active object:
//   1. the first transition (in list order) whose trigger is set and whose
//      `from` is the current state (or "", any state) fires: its trigger is
//      consumed and its `to` state starts at time 0 (a state may restart itself);
//      at most one transition fires per step; other triggers stay set;
//   2. the state's time advances by deltaTime x speed x state.speed
//      (x the state's speed parameter, when it names one);
//   3. the pose of the current state at its time is written to the objects.
// A disabled animator neither advances nor writes; triggers set meanwhile wait.
// The default state (or the first state) starts, and its pose is written, when
// the animator is created, unless Play() chose a state before that.
//
// Content:
//   {"type": "Animator", "defaultState": "Idle", "parameters": {"fuseSpeed": 0},
//    "clips": [AnimationClipData...],
//    "states": [{"name": "Idle", "clip": "Idle"},
//               {"name": "Burn", "clip": "Burn", "speedParameter": "fuseSpeed"}],
//    "transitions": [{"trigger": "activateModule", "from": "Idle", "to": "Burn"}]}
#include <map>
#include <string>
#include <vector>

#include "engine/animation/animation_clip.h"
#include "engine/component.h"
#include "engine/reflect.h"

namespace fb {

struct AnimatorState {
    std::string name;
    std::string clip;              // name of a clip in the animator's `clips`
    Ref<AnimationClip> clipAsset;  // or a clip asset; used when set
    float speed = 1;
    std::string speedParameter;  // float parameter that scales the speed; "" for none
    static void Describe(Describer<AnimatorState>& d);
};

struct AnimatorTransition {
    std::string trigger;
    std::string from;  // state name, or "" for any state
    std::string to;
    static void Describe(Describer<AnimatorTransition>& d);
};

class Animator : public Component {
    FB_COMPONENT(Animator, Component)
public:
    std::vector<AnimationClipData> clips;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;                 // "" for the first state
    float speed = 1;                          // scales every state
    std::map<std::string, float> parameters;  // float parameters and their starting values
    static void Describe(Describer<Animator>& d);

    // Sets a trigger; the next per-frame step consumes it with the first
    // matching transition. A trigger no transition matches stays set until one
    // does or ResetTrigger() clears it. Every call is kept in TriggersSent().
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool IsTriggerSet(const std::string& name) const;
    void SetFloat(const std::string& name, float value) { parameters[name] = value; }
    float GetFloat(const std::string& name) const;  // 0 when unset

    // Jumps to a state at once, at a fraction of its clip (0 start, 1 end), and
    // writes that pose now when the animator is enabled and active (else at its
    // next step). An unknown state is a warning and changes nothing.
    void Play(const std::string& state, float normalizedTime = 0);
    // The same; only layer 0 exists, another layer is a warning.
    void Play(const std::string& state, int layer, float normalizedTime);

    const std::string& CurrentState() const;  // "" before any state started
    bool IsInState(const std::string& name) const { return current >= 0 && CurrentState() == name; }
    // Time in the state divided by its clip's length: 0..1 for a clip that does
    // not loop (it stays at 1 once over); a looping clip goes on counting (2.5 is
    // halfway through the third pass). 1 for a clip of length 0 or no clip.
    float NormalizedTime() const;
    float StateTime() const { return stateTime; }  // seconds into the current state
    // Length in seconds of a state's clip (0 for an unknown state or no clip).
    float StateLength(const std::string& state) const;
    const std::vector<std::string>& TriggersSent() const { return triggersSent; }

protected:
    void OnCreate() override;
    void OnFrame() override;

private:
    int FindState(const std::string& name) const;
    const AnimationClipData* ClipOf(int state) const;
    void Enter(int state, float seconds);
    void FireTransition();
    void Advance(float dt);
    void ApplyPose();
    void WarnOnce(const std::string& key, const std::string& text);
    void Report(const std::string& event) const;  // to Scene::onAnimationEvent, when set

    int current = -1;
    float stateTime = 0;
    std::vector<std::string> pendingTriggers;  // set and not yet consumed, in order
    std::vector<std::string> triggersSent;     // every SetTrigger, in order
    std::vector<std::string> warned;           // keys of warnings already given
};

}  // namespace fb
