/*
 * Runs a state machine whose current state picks a clip, and writes that clip's sampled tracks to
 * the owner's object tree. Each frame fires at most one transition, advances the state's clock and
 * then writes the pose, in that order. Triggers wait in a pending list until a transition uses
 * them or they are reset, so one that fits no transition yet can still fire later. Names in the
 * content that lead nowhere are logged and passed over, and the rest goes on playing.
 */
#include "engine/animation/animator.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/animated_color_target.h"
#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/scene.h"

namespace fb {

FB_DEFINE_COMPONENT(Animator)

void AnimatorState::Describe(Describer<AnimatorState>& d) {
    d.Field("name", &AnimatorState::name);
    d.Field("clip", &AnimatorState::clip);
    d.Field("clipAsset", &AnimatorState::clipAsset);
    d.Field("speed", &AnimatorState::speed);
    d.Field("speedParameter", &AnimatorState::speedParameter);
}

void AnimatorTransition::Describe(Describer<AnimatorTransition>& d) {
    d.Field("trigger", &AnimatorTransition::trigger);
    d.Field("from", &AnimatorTransition::from);
    d.Field("to", &AnimatorTransition::to);
}

void Animator::Describe(Describer<Animator>& d) {
    d.Field("clips", &Animator::clips);
    d.Field("states", &Animator::states);
    d.Field("transitions", &Animator::transitions);
    d.Field("defaultState", &Animator::defaultState);
    d.Field("speed", &Animator::speed);
    d.Field("parameters", &Animator::parameters);
}

// ---- Triggers and parameters ----------------------------------------------------------

void Animator::SetTrigger(const std::string& name) {
    // Every call is noted and reported, but a name is pending at most once: two calls before the
    // next frame fire one transition, not two.
    triggersSent.push_back(name);
    Report("trigger \"" + name + "\"");
    if (!IsTriggerSet(name)) pendingTriggers.push_back(name);
}

void Animator::ResetTrigger(const std::string& name) {
    std::erase(pendingTriggers, name);
}

bool Animator::IsTriggerSet(const std::string& name) const {
    return std::find(pendingTriggers.begin(), pendingTriggers.end(), name) != pendingTriggers.end();
}

// Looks the name up without adding it, so Advance can still tell an unset parameter from one set
// to 0.
float Animator::GetFloat(const std::string& name) const {
    auto it = parameters.find(name);
    return it == parameters.end() ? 0.0f : it->second;
}

// ---- States ---------------------------------------------------------------------------

int Animator::FindState(const std::string& name) const {
    // With duplicate names the first state wins. The -1 for an unknown name can go straight to
    // ClipOf, which answers null for it.
    for (size_t i = 0; i < states.size(); ++i)
        if (states[i].name == name) return static_cast<int>(i);
    return -1;
}

// A clip asset takes precedence over an inline clip named by the same state. The pointer refers to
// the asset or into `clips`, so it must not be kept across a change to either.
const AnimationClipData* Animator::ClipOf(int state) const {
    if (state < 0 || state >= static_cast<int>(states.size())) return nullptr;
    const AnimatorState& s = states[static_cast<size_t>(state)];
    if (const AnimationClip* asset = s.clipAsset.Get()) return asset;
    for (auto& clip : clips)
        if (clip.name == s.clip) return &clip;
    return nullptr;
}

const std::string& Animator::CurrentState() const {
    // The result is a reference, so "no state" needs a string that outlives the call.
    static const std::string none;
    return current >= 0 && current < static_cast<int>(states.size())
               ? states[static_cast<size_t>(current)].name
               : none;
}

float Animator::StateLength(const std::string& state) const {
    const AnimationClipData* clip = ClipOf(FindState(state));
    return clip ? clip->length : 0.0f;
}

// Not wrapped for a looping clip: 1.25 s into a 0.5 s loop reads 2.5, the middle of the third
// pass. A state without a clip, or with one of no length, reads 1, as if finished.
float Animator::NormalizedTime() const {
    const AnimationClipData* clip = ClipOf(current);
    if (current < 0) return 0;
    if (!clip || clip->length <= 0) return 1;
    return stateTime / clip->length;
}

// Expects a valid index, since it reads the state's name unchecked. It only sets the state and its
// clock; the caller writes the pose. Entering the current state again restarts it.
void Animator::Enter(int state, float seconds) {
    current = state;
    stateTime = seconds;
    Report("state \"" + states[static_cast<size_t>(state)].name + "\"");
}

void Animator::Report(const std::string& event) const {
    if (const auto& watcher = GetScene().onAnimationEvent)
        watcher("animation: " + event, Owner().Path());
}

void Animator::Play(const std::string& state, float normalizedTime) {
    int index = FindState(state);
    if (index < 0) {
        GetScene().log.Warning("ANIMATION: the Animator has no state \"" + state +
                                   "\" to play; check the state names in its content",
                               Owner().Path());
        return;
    }
    const AnimationClipData* clip = ClipOf(index);
    float length = clip ? clip->length : 0.0f;
    // A loop may start beyond 1: 2.25 on a 2 s loop sets the clock to 4.5 s, which ApplyPose wraps
    // to 0.5 s. Without a loop 2.25 becomes 1, the clip's end.
    if (!clip || !clip->loop) normalizedTime = std::clamp(normalizedTime, 0.0f, 1.0f);
    Enter(index, normalizedTime * length);
    // The new pose shows at once instead of at the next frame. When inactive or disabled, only the
    // state and its clock change.
    if (IsActiveAndEnabled()) ApplyPose();
}

void Animator::Play(const std::string& state, int layer, float normalizedTime) {
    // The request is still played, on the one layer there is.
    if (layer != 0)
        GetScene().log.Warning("ANIMATION: the Animator has only layer 0; layer " +
                                   std::to_string(layer) + " was asked for \"" + state + "\"",
                               Owner().Path());
    Play(state, normalizedTime);
}

// ---- The step ---------------------------------------------------------------------------

void Animator::OnCreate() {
    // A state that names no clip at all is allowed and gets no warning; it simply poses nothing.
    for (auto& s : states)
        if (!s.clipAsset && !s.clip.empty() && !ClipOf(FindState(s.name)))
            WarnOnce("clip:" + s.clip, "state \"" + s.name + "\" names the clip \"" + s.clip +
                                           "\", which is not in the Animator's clips");
    for (auto& t : transitions) {
        // Only warned about here; FireTransition skips such a transition each time it comes up.
        if (FindState(t.to) < 0)
            WarnOnce("state:" + t.to, "transition on \"" + t.trigger + "\" leads to \"" + t.to +
                                          "\", which is not a state");
        if (!t.from.empty() && FindState(t.from) < 0)
            WarnOnce("state:" + t.from, "transition on \"" + t.trigger + "\" starts at \"" +
                                            t.from + "\", which is not a state");
    }
    if (current >= 0 || states.empty()) return;  // Play() already chose a state
    int start = defaultState.empty() ? 0 : FindState(defaultState);
    if (start < 0) {
        WarnOnce("state:" + defaultState,
                 "defaultState \"" + defaultState + "\" is not a state; starting with the first");
        start = 0;
    }
    // Poses the objects on creation, before the first OnFrame has run.
    Enter(start, 0);
    ApplyPose();
}

void Animator::OnFrame() {
    // Advance indexes `states` unchecked and relies on this test.
    if (current < 0 || current >= static_cast<int>(states.size())) return;
    // Fires before the clock moves, so a state entered now already gets this frame's time and is
    // not shown at 0 first.
    FireTransition();
    Advance(GetScene().time.deltaTime);
    ApplyPose();
}

void Animator::FireTransition() {
    // List order is priority: the first transition that fits wins, and other triggers stay pending
    // for later frames.
    for (auto& t : transitions) {
        if (!IsTriggerSet(t.trigger)) continue;
        if (!t.from.empty() && t.from != CurrentState()) continue;
        int to = FindState(t.to);
        if (to < 0) continue;  // warned at creation
        // Cleared before Enter, which calls the scene's watcher: a trigger that the watcher sets
        // again is then kept for the next frame.
        ResetTrigger(t.trigger);
        Enter(to, 0);
        return;
    }
}

void Animator::Advance(float dt) {
    const AnimatorState& s = states[static_cast<size_t>(current)];
    // The factors multiply: speed 2, state speed 0.5 and a parameter of 3 give rate 3, so a 0.1 s
    // frame moves the clock 0.3 s. A negative rate plays backwards, and an unset parameter stops
    // the clock.
    float rate = speed * s.speed;
    if (!s.speedParameter.empty()) {
        if (!parameters.count(s.speedParameter))
            WarnOnce("parameter:" + s.speedParameter,
                     "state \"" + s.name + "\" is scaled by the parameter \"" + s.speedParameter +
                         "\", which is not set; it reads 0");
        rate *= GetFloat(s.speedParameter);
    }
    stateTime += dt * rate;
    const AnimationClipData* clip = ClipOf(current);
    // Stopping at both ends means a reversed rate takes effect at once, with no overshoot to undo.
    // A looping clock runs on unwrapped, which lets NormalizedTime count passes. The inner max
    // keeps the clamp's bounds in order if the length is negative.
    if (clip && !clip->loop) stateTime = std::clamp(stateTime, 0.0f, std::max(0.0f, clip->length));
}

namespace {

// Writes an animated part of a transform, and tells the ray casts shared
// within the frame when a collider may have moved with it.
template <class T>
void Move(Object& target, T& part, const T& value) {
    // A part that holds still must not discard the shared casts every frame.
    if (part == value) return;
    part = value;
    ForgetCastsThrough(target);
}

}  // namespace

void Animator::ApplyPose() {
    const AnimationClipData* clip = ClipOf(current);
    if (!clip) return;
    float t = 0;
    // A clip of no length is sampled at 0, which also avoids dividing by zero in fmod.
    if (clip->length > 0) {
        if (clip->loop) {
            t = std::fmod(stateTime, clip->length);
            // fmod keeps the sign, so a loop played backwards needs the shift: -0.1 s in a 0.5 s
            // clip becomes 0.4 s.
            if (t < 0) t += clip->length;
        } else {
            t = std::clamp(stateTime, 0.0f, clip->length);
        }
    }
    for (size_t i = 0; i < clip->tracks.size(); ++i) {
        const AnimationTrack& track = clip->tracks[i];
        // Sampling an empty track gives zeros, which would shrink the target to nothing or move it
        // to its parent's origin.
        if (track.keys.empty()) continue;
        // Looked up anew for each pose, so an object added later under this path is animated from
        // then on.
        Object* target = Owner().FindChild(track.path);
        if (!target) {
            WarnOnce("path:" + track.path, "clip \"" + clip->name + "\" animates \"" + track.path +
                                               "\", which is not below this object");
            continue;
        }
        Vec4 v = SampleTrack(track, t);
        switch (track.property) {
            case AnimatedProperty::Position:
                Move(*target, target->transform.localPosition, Vec3(v));
                break;
            case AnimatedProperty::Rotation:
                Move(*target, target->transform.localRotation, Euler(Vec3(v)));
                break;
            case AnimatedProperty::Scale:
                Move(*target, target->transform.localScale, Vec3(v));
                break;
            case AnimatedProperty::Active:
                target->SetActive(v.x >= 0.5f);
                break;
            case AnimatedProperty::Color:
            case AnimatedProperty::Opacity: {
                bool found = false;
                for (auto& c : target->Components()) {
                    auto* colored = dynamic_cast<AnimatedColorTarget*>(c.get());
                    // A component on its way out does not count as found either.
                    if (!colored || c->IsBeingDestroyed()) continue;
                    found = true;
                    if (track.property == AnimatedProperty::Color)
                        colored->SetAnimatedColor({v.x, v.y, v.z, v.w});
                    else
                        colored->SetAnimatedOpacity(v.x);
                }
                if (!found)
                    WarnOnce("color:" + track.path,
                             "clip \"" + clip->name + "\" animates the colour of \"" + track.path +
                                 "\", which has no component with a colour");
                break;
            }
        }
    }
}

// Remembers the key, not the text: two clips that animate the same missing path give one warning,
// naming the first. Without this, a fault met in ApplyPose would be logged every frame.
void Animator::WarnOnce(const std::string& key, const std::string& text) {
    if (std::find(warned.begin(), warned.end(), key) != warned.end()) return;
    warned.push_back(key);
    GetScene().log.Warning("ANIMATION: " + text, Owner().Path());
}

}  // namespace fb
