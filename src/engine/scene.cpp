#include "engine/scene.h"

#include <algorithm>

#include "engine/audio/null_audio.h"
#include "engine/errors.h"
#include "engine/physics/physics.h"
#include "engine/ui/ui_events.h"
#include "engine/ui/ui_plan.h"
#include "engine/vibrator.h"

namespace fb {

Scene::Scene()
    : settings(std::make_unique<MemorySettings>()),
      audio(std::make_shared<NullAudioBackend>([this] { return unscaledNow; }, &log)),
      vibrator(std::make_shared<RecordingVibrator>([this] { return now; })) {}

Scene::~Scene() {
    // Routines first: their frames may hold handles into objects.
    for (auto& r : routines)
        if (r->handle) r->handle.destroy();
    routines.clear();
    roots.clear();
    prefabs.clear();
}

RaycastCache& Scene::Raycasts() {
    if (!raycasts) raycasts = std::make_unique<RaycastCache>();
    return *raycasts;
}

UIPlan& Scene::ShownUI() {
    if (!shownUI) shownUI = std::make_unique<UIPlan>();
    return *shownUI;
}

ClockRandom Scene::NewClockRandom() {
    if (repeatableSeed)
        return ClockRandom(*repeatableSeed * 6364136223846793005ull + ++clockRandomCount);
    return ClockRandom(ClockSeed());
}

void Scene::SeedAll(uint64_t seed) {
    random.Seed(seed);
    repeatableSeed = seed;
    clockRandomCount = 0;
}

void Scene::ControlTapped(Object& control, bool taken) {
    // A copy: the answer may replace the hook (its component disabled).
    if (auto hook = onControlTapped) hook(control, taken);
}

// ---- Objects --------------------------------------------------------------------

Object& Scene::CreateObject(std::string name, Object* parent) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    Object& o = *object;
    if (parent) {
        o.parent = parent;
        o.prefab = parent->prefab;
        parent->children.push_back(std::move(object));
    } else {
        roots.push_back(std::move(object));
    }
    StructureChanged();
    ShownUI().ObjectChanged(o);
    RefreshActivation(o);
    return o;
}

Object& Scene::CreatePrefab(std::string name) {
    auto object = std::unique_ptr<Object>(new Object(*this, std::move(name)));
    object->prefab = true;
    prefabs.push_back(std::move(object));
    return *prefabs.back();
}

Object* Scene::FindPrefab(std::string_view name) const {
    for (auto& p : prefabs)
        if (p->name == name) return p.get();
    return nullptr;
}

Object* Scene::Find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view first = path.substr(0, slash);
    for (auto& r : roots) {
        if (r->name != first || r->destroying) continue;
        if (slash == std::string_view::npos) return r.get();
        if (Object* o = r->FindChild(path.substr(slash + 1))) return o;
    }
    return nullptr;
}

void Scene::ActivateAll() {
    activationHeld = false;
    std::vector<Object*> list;
    for (auto& r : roots)
        list.push_back(r.get());
    for (Object* r : list)
        RefreshActivation(*r);
}

// Recomputes "active in the hierarchy" for a subtree and runs the steps that
// the change calls for. Flags are settled first for the whole subtree, then the
// callbacks run, each checking that its object is still in the expected state:
// a callback may itself activate or deactivate objects.
void Scene::RefreshActivation(Object& root) {
    if (activationHeld) return;
    std::vector<Object*> subtree;
    root.CollectSubtree(subtree);
    std::vector<Object*> activated, deactivated;
    for (Object* o : subtree) {
        bool parentActive = o->parent ? o->parent->activeInHierarchy : !o->prefab;
        bool active = parentActive && o->activeSelf && !o->prefab;
        if (active == o->activeInHierarchy) continue;
        o->activeInHierarchy = active;
        (active ? activated : deactivated).push_back(o);
    }
    if (!activated.empty() || !deactivated.empty()) {
        StructureChanged();
        ShownUI().ObjectChanged(root);
    }
    for (Object* o : deactivated) {
        for (size_t i = 0; i < o->components.size(); ++i) {
            Component& c = *o->components[i];
            StopRoutines(c);
            if (!o->activeInHierarchy) DisableComponent(c);
        }
    }
    for (Object* o : activated) {
        if (o->destroying) continue;
        for (size_t i = 0; i < o->components.size() && o->activeInHierarchy; ++i)
            CreateAndEnable(*o->components[i]);
    }
}

void Scene::CreateAndEnable(Component& c) {
    if (activationHeld || c.destroying || !c.owner->activeInHierarchy) return;
    if (!c.created) {
        c.created = true;
        c.creationOrder = nextCreationOrder++;
        c.OnCreate();
    }
    if (c.enabled && !c.enableState && c.owner->activeInHierarchy && !c.destroying) {
        c.enableState = true;
        Enabled(c);
        c.OnEnable();
    }
}

void Scene::DisableComponent(Component& c) {
    if (!c.enableState) return;
    c.enableState = false;
    Disabled(c);
    c.OnDisable();
}

// The frame lists follow the enable state: a component is walked by the frame
// while it is enabled on an active object, and only for the steps its class has.
void Scene::Enabled(Component& c) {
    StructureChanged();
    ShownUI().ComponentChanged(c);
    const ComponentSteps steps = c.Class().steps;
    if (!c.started && (steps.firstFrame || steps.frame)) firstFrameList.Insert(&c, c.creationOrder);
    if (steps.frame) frameList.Insert(&c, c.creationOrder);
}

void Scene::Disabled(Component& c) {
    StructureChanged();
    ShownUI().ComponentChanged(c);
    firstFrameList.Remove(c.creationOrder);
    frameList.Remove(c.creationOrder);
}

// ---- Instantiation ----------------------------------------------------------------

Object* Scene::CloneTree(const Object& src, Remapper& map,
                         std::vector<std::pair<const Component*, Component*>>& pairs) {
    auto* copy = new Object(*this, src.name);
    copy->tag = src.tag;
    copy->transform = src.transform;
    copy->activeSelf = src.activeSelf;
    map.objects[&src] = copy;
    for (auto& c : src.components) {
        if (c->destroying || !c->Class().create) continue;
        std::unique_ptr<Component> made = c->Class().create();
        made->owner = copy;
        made->enabled = c->enabled;
        map.components[c.get()] = made.get();
        pairs.emplace_back(c.get(), made.get());
        copy->components.push_back(std::move(made));
    }
    for (auto& child : src.children) {
        if (child->destroying) continue;
        Object* cc = CloneTree(*child, map, pairs);
        cc->parent = copy;
        copy->children.emplace_back(cc);
    }
    return copy;
}

Object* Scene::Instantiate(const Object& original, Object* parent) {
    Remapper map;
    std::vector<std::pair<const Component*, Component*>> pairs;
    std::unique_ptr<Object> copy(CloneTree(original, map, pairs));
    for (auto& [src, dst] : pairs)
        for (const FieldInfo* f : src->Class().AllFields()) {
            f->copy(src, dst);
            f->remap(dst, map);
        }
    Object* o = copy.get();
    if (parent) {
        o->parent = parent;
        parent->children.push_back(std::move(copy));
    } else {
        roots.push_back(std::move(copy));
    }
    std::vector<Object*> subtree;
    o->CollectSubtree(subtree);
    for (Object* s : subtree)
        s->prefab = parent && parent->prefab;
    StructureChanged();
    ShownUI().MembersChanged();
    RefreshActivation(*o);
    return o;
}

Object* Scene::Instantiate(const Object& original, Vec3 position, Quat rotation, Object* parent) {
    // Place the copy before its steps run, so that creation steps see the final pose.
    bool wasHeld = activationHeld;
    activationHeld = true;
    Object* o = Instantiate(original, parent);
    activationHeld = wasHeld;
    o->SetPosition(position);
    o->SetRotation(rotation);
    RefreshActivation(*o);
    return o;
}

// ---- Destruction ------------------------------------------------------------------

void Scene::Destroy(Object* object) {
    if (!object || object->destroying) return;
    ForgetCastsThrough(*object);
    ShownUI().MembersChanged();
    std::vector<Object*> subtree;
    object->CollectSubtree(subtree);
    for (Object* o : subtree) {
        o->destroying = true;
        for (auto& c : o->components) {
            c->destroying = true;
            CancelCalls(*c, {}, true);
            StopRoutines(*c);
        }
    }
    destroyQueue.push_back(ObjectRef(object));
    StructureChanged();
}

void Scene::Destroy(Component* component) {
    if (!component || component->destroying) return;
    if (component->Owner().ActiveInHierarchy() && component->Class().IsA(Collider::StaticClass()))
        Raycasts().Forget();
    ShownUI().MembersChanged();
    component->destroying = true;
    CancelCalls(*component, {}, true);
    StopRoutines(*component);
    destroyComponentQueue.push_back(Ref<Component>(component));
    StructureChanged();
}

void Scene::DestroyComponentNow(Component& c) {
    DisableComponent(c);
    // Destroy() stopped them already; a routine started since (by a disable
    // step) must not outlive the component either.
    StopRoutines(c);
    if (c.created) c.OnDestroy();
    Disabled(c);
}

void Scene::DestroyNow(Object& object) {
    std::vector<Object*> subtree;
    object.CollectSubtree(subtree);
    for (Object* o : subtree)
        for (auto& c : o->components)
            DisableComponent(*c);
    for (Object* o : subtree)
        for (auto& c : o->components)
            DestroyComponentNow(*c);
    // Handles read empty from here on: the objects' destructors clear them.
    auto& list = object.parent ? object.parent->children : (object.prefab ? prefabs : roots);
    auto it = std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == &object; });
    if (it != list.end()) list.erase(it);
    StructureChanged();
    ShownUI().MembersChanged();
}

void Scene::FlushDestroyed() {
    // Destroy steps may destroy more; go on until nothing is left, or give up
    // on a chain that never ends (each destroy step making something new to
    // destroy) and say so: what is left is freed at the next flush.
    for (int round = 0; !destroyQueue.empty() || !destroyComponentQueue.empty(); ++round) {
        if (round == kMaxDestroyRounds) {
            log.Error("DESTROY: destroy steps were still destroying more after " +
                      std::to_string(kMaxDestroyRounds) +
                      " rounds; the rest is freed at the end of the next frame");
            break;
        }
        auto components = std::move(destroyComponentQueue);
        destroyComponentQueue.clear();
        for (auto& ref : components) {
            Component* c = ref.Get();
            if (!c) continue;
            Object* owner = c->owner;
            DestroyComponentNow(*c);
            auto& list = owner->components;
            list.erase(
                std::find_if(list.begin(), list.end(), [&](auto& p) { return p.get() == c; }));
            StructureChanged();
            ShownUI().MembersChanged();
        }
        auto objects = std::move(destroyQueue);
        destroyQueue.clear();
        for (auto& ref : objects)
            if (Object* o = ref.Get()) DestroyNow(*o);
    }
    firstFrameList.Compact();
    frameList.Compact();
}

// ---- Delayed calls ------------------------------------------------------------------

void Scene::ScheduleCall(Component& c, std::string_view operation, float delay) {
    if (c.destroying) return;
    if (!c.Class().FindOperation(operation)) {
        log.Warning("CALL: " + c.Class().name + " has no operation \"" + std::string(operation) +
                        "\" to call later; check the name",
                    c.owner->Path());
        return;
    }
    calls.push_back(
        {Ref<Component>(&c), std::string(operation), now + std::max(0.0f, delay), nextSequence++});
}

void Scene::CancelCalls(const Component& c, std::string_view operation, bool all) {
    std::erase_if(calls, [&](const DelayedCall& d) {
        return d.target.Get() == &c && (all || d.operation == operation);
    });
}

bool Scene::IsCallPending(const Component& c, std::string_view operation) const {
    return std::any_of(calls.begin(), calls.end(), [&](const DelayedCall& d) {
        return d.target.Get() == &c && (operation.empty() || d.operation == operation);
    });
}

void Scene::RunDueCalls() {
    const uint64_t passLimit = nextSequence;  // calls made during this pass wait a frame
    for (int ran = 0;; ++ran) {
        auto best = calls.end();
        for (auto it = calls.begin(); it != calls.end(); ++it) {
            if (it->sequence >= passLimit || it->due > now + kTimeEpsilon) continue;
            if (best == calls.end() || it->due < best->due ||
                (it->due == best->due && it->sequence < best->sequence))
                best = it;
        }
        if (best == calls.end()) return;
        if (ran == kMaxWorkPerPass) {
            log.Warning("CALL: more than " + std::to_string(kMaxWorkPerPass) +
                        " delayed calls due in one frame; the rest run next frame");
            return;
        }
        // Unlink before running, so that the call may schedule or cancel freely.
        DelayedCall call = std::move(*best);
        calls.erase(best);
        Component* target = call.target.Get();
        if (!target || target->destroying) continue;
        if (const OperationInfo* op = target->Class().FindOperation(call.operation))
            op->call(*target);
    }
}

// ---- Frame routines ------------------------------------------------------------------

void Scene::StartRoutine(Component& c, Routine::Handle handle, RoutineEntry* parent) {
    auto entry = std::make_unique<RoutineEntry>();
    entry->handle = handle;
    entry->owner = &c;
    entry->parent = parent;
    RoutineEntry* e = entry.get();
    routines.push_back(std::move(entry));
    Resume(*e);
}

void Scene::StopRoutines(const Component& c) {
    for (auto& e : routines) {
        if (e->owner != &c || e->stopped) continue;
        e->stopped = true;
        if (!e->running && e->handle) {
            e->handle.destroy();
            e->handle = {};
        }
    }
}

int Scene::ActiveRoutineCount() const {
    return static_cast<int>(std::count_if(routines.begin(), routines.end(),
                                          [](auto& e) { return e->handle && !e->stopped; }));
}

void Scene::Resume(RoutineEntry& e) {
    e.running = true;
    e.handle.resume();
    e.running = false;
    AfterResume(e);
}

void Scene::AfterResume(RoutineEntry& e) {
    auto& promise = e.handle.promise();
    if (promise.error) {
        std::string what = "an unknown error";
        try {
            std::rethrow_exception(promise.error);
        } catch (const std::exception& ex) {
            what = ex.what();
        } catch (...) {
        }
        log.Error("ROUTINE: a routine of " + e.owner->Class().name + " ended with " + what,
                  e.owner->owner->Path());
        e.stopped = true;
    }
    if (e.stopped || e.handle.done()) {
        bool finished = !e.stopped;
        if (promise.child) promise.child.destroy();
        e.handle.destroy();
        e.handle = {};
        e.stopped = true;
        if (finished && e.parent && e.parent->handle && !e.parent->stopped) {
            // The waiting routine goes on in the next routine pass.
            e.parent->waitingOnChild = false;
            e.parent->handle.promise().wait = WaitKind::NextFrame;
            e.parent->yieldFrame = time.frameCount - 1;
        }
        return;
    }
    switch (promise.wait) {
        case WaitKind::NextFrame:
            e.yieldFrame = time.frameCount;
            break;
        case WaitKind::Seconds:
            e.resumeAt = now + std::max(0.0f, promise.seconds);
            break;
        case WaitKind::EndOfFrame:
            e.yieldFrame = time.frameCount;
            e.yieldedInEndPass = inEndOfFramePass;
            break;
        case WaitKind::Child: {
            auto child = std::exchange(promise.child, {});
            e.waitingOnChild = true;
            if (child)
                StartRoutine(*e.owner, child, &e);
            else
                e.waitingOnChild = false;
            break;
        }
        case WaitKind::None:
            e.yieldFrame = time.frameCount;
            break;
    }
}

void Scene::RunRoutines(bool endOfFrame) {
    inEndOfFramePass = endOfFrame;
    const size_t count = routines.size();  // routines started during the pass wait
    for (size_t i = 0; i < count; ++i) {
        RoutineEntry& e = *routines[i];
        if (!e.handle || e.stopped || e.waitingOnChild) continue;
        WaitKind w = e.handle.promise().wait;
        bool ready = false;
        if (endOfFrame)
            ready = w == WaitKind::EndOfFrame &&
                    (e.yieldFrame < time.frameCount || !e.yieldedInEndPass);
        else if (w == WaitKind::NextFrame || w == WaitKind::None)
            ready = e.yieldFrame < time.frameCount;
        else if (w == WaitKind::Seconds)
            ready = now + kTimeEpsilon >= e.resumeAt;
        if (ready) Resume(e);
    }
    inEndOfFramePass = false;
}

// ---- The frame ---------------------------------------------------------------------

void Scene::RunFirstFrameSteps() {
    firstFrameList.Walk(nextCreationOrder, [this](Component& c, uint64_t order) {
        // A component destroyed before its first frame never takes it.
        if (!c.started && !c.IsActiveAndEnabled() && !c.destroying) return;
        firstFrameList.Remove(order);
        if (c.started || c.destroying) return;
        c.started = true;
        c.OnFirstFrame();
    });
    firstFrameList.Compact();
}

void Scene::RunFrameSteps() {
    frameList.Walk(nextCreationOrder, [](Component& c, uint64_t) {
        if (c.started && c.IsActiveAndEnabled()) c.OnFrame();
    });
    frameList.Compact();
}

void Scene::Step(float frameSeconds) {
    // 1. Time first, so that every step of the frame sees the same deltaTime and
    // game time. The input snapshot is already in place: the backend samples it
    // before calling Step, so that everything in the frame reads the same input.
    time.unscaledDeltaTime = frameSeconds;
    time.deltaTime = frameSeconds * time.timeScale;
    now += time.deltaTime;
    unscaledNow += frameSeconds;
    time.time = static_cast<float>(now);
    ++time.frameCount;
    log.frame = time.frameCount;
    log.time = now;

    // 2. UI pointer events before any game step, as on a device: a button
    // pressed this frame has acted by the time the game reads the same touch.
    DispatchPointerEvents(*this);

    // 3. First-frame steps before any per-frame step, so that a component has
    // finished setting up before it (or anyone) runs a frame with it. Components
    // made before this pass began take theirs now (also those a UI event made
    // in step 2); components that are inactive or disabled keep waiting.
    RunFirstFrameSteps();

    // 4. Per-frame steps, in creation order, of what existed when the pass
    // began: a component made during the pass takes its first frame next frame.
    RunFrameSteps();

    // 5. Delayed calls after the per-frame steps, so that a call made with a
    // zero delay in a step still runs in this frame. Earliest first; calls made
    // during this pass wait for the next frame, so a call that schedules itself
    // cannot loop within one frame.
    RunDueCalls();

    // 6-7. Routines after the calls, and the end-of-frame routines after all
    // other work of the frame, so that they see its final state.
    RunRoutines(false);
    RunRoutines(true);
    std::erase_if(routines, [](auto& e) { return !e->handle; });

    // 8. Destruction after all other work: anything done earlier in the frame
    // may still expect the objects it destroyed to be there (they take no
    // further steps).
    FlushDestroyed();

    // 9. A scene switch last of all: the old scene has finished its frame, and
    // the new one takes its first steps in the next.
    SwitchScene();
}

// ---- Scene switching ----------------------------------------------------------------

void Scene::RequestScene(std::string name) {
    requestedScene = std::move(name);
}

void Scene::SwitchScene() {
    if (requestedScene.empty()) return;
    std::string name = std::move(requestedScene);
    requestedScene.clear();
    if (!sceneLoader) {
        log.Error("SCENE: cannot switch to " + Quoted(name) +
                  ": this run has no content to load scenes from");
        return;
    }
    std::string message;
    if (!sceneLoader(*this, name, message))
        log.Error("SCENE: cannot switch to " + Quoted(name) +
                  ", staying in this scene: " + message);
}

void Scene::Unload() {
    for (auto& root : roots)
        Destroy(root.get());
    for (auto& prefab : prefabs)
        Destroy(prefab.get());
    FlushDestroyed();
    time.timeScale = 1;
}

}  // namespace fb
