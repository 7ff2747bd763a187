#pragma once
// The scene: owns every object, runs the frame, and holds the services that
// components reach through GetScene() (time, input, log, random, settings,
// localization, audio, vibrator).
//
// Frame order (Step; the reason for each place is written where it runs):
//   1. time advances; the backend has put this frame's input snapshot in place
//   2. UI pointer events are dispatched
//   3. first-frame steps of components that have not had one
//   4. per-frame steps
//   5. due delayed calls, earliest first
//   6. resumed frame routines
//   7. end-of-frame routines
//   8. destruction of objects and components destroyed during the frame
//   9. a scene switch asked for during the frame (RequestScene)
// Rendering follows, in the backend. Each pass works on what existed when it
// began: work added during a pass waits for the next frame.
//
// Threads: the engine is single-threaded. A scene, its objects, components,
// handles and services are used from the main thread only (the thread that
// calls Step); nothing here locks. A backend that gets events on another
// thread queues them and hands them over between frames. A scene may be
// handed to another thread whole, as the desktop does to load content while
// it opens the window, as long as only one thread uses it at a time.
//
// Ownership: the scene owns its objects, components, the log, the random
// generators, localization and the settings store. The audio backend and the
// vibrator are shared: the app may keep its own pointer to the one it gave,
// but neither may hold the scene (the default ones read the scene's clock
// through a pointer and die with it). A backend keeps a reference to the
// scene only for the length of the run it was handed the scene for
// (RunScript, RunFrames, RunDesktop), and the scene outlives that run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_mix.h"
#include "engine/input.h"
#include "engine/localization.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pass_list.h"
#include "engine/random.h"
#include "engine/reflect.h"
#include "engine/render/colour_swap.h"
#include "engine/settings.h"

namespace fb {

class AudioBackend;
class Vibrator;
class UIPlan;
struct RaycastCache;
struct FontMetrics;

// Game time comparisons (is a call due, is a wait over, has a scripted span
// passed) allow this much for rounding in the sum of frame times.
constexpr double kTimeEpsilon = 1e-6;

struct Time {
    float deltaTime = 0;          // scaled frame time: what components see
    float unscaledDeltaTime = 0;  // frame time before the time scale
    float time = 0;               // game seconds since the scene started
    float timeScale = 1;          // 0 freezes game time, delayed calls and timed waits
    long frameCount = 0;          // frames stepped so far
};

class Scene {
public:
    Scene();
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // ---- Services ----
    Time time;
    Input input;  // the backend sets it before Step()
    Log log;
    Random random;
    Localization localization;
    std::unique_ptr<Settings> settings;   // MemorySettings unless the app gives a store
    std::shared_ptr<AudioBackend> audio;  // a null backend unless the app gives one
    std::shared_ptr<Vibrator> vibrator;   // a RecordingVibrator unless the app gives one
    AudioMix audioMix;      // the player's music and effects gains; every audio source follows it
    ColourSwap colourSwap;  // colours the renderer shows in place of others (empty: none)
    // The UI font's metrics (engine/ui/text_fit.h), installed by the renderer
    // or a test: with them the draw list fits every text to its rectangle;
    // without them texts keep their sizes.
    std::shared_ptr<const FontMetrics> fontMetrics;
    // The platform's back-to-exit behaviour, decided by the game's back-key
    // rule in its per-frame step: `backKeyLeavesApp` is on while the next back
    // press (Escape) leaves, and the game sets `quitRequested` when that press
    // comes. Nothing acts on the key before the game has seen it, so a press in
    // another screen can switch the behaviour off first. The backend closes its
    // window cleanly when it sees the request; stored settings are already written.
    bool backKeyLeavesApp = false;
    bool quitRequested = false;
    // Which day it is for the player (engine/calendar.h: days since
    // 1970-01-01 in their calendar). Windowed backends set it from the local
    // clock every frame; scripted runs and replays from what they are given,
    // so a run never depends on the day it runs on.
    int calendarDay = 0;
    // Set by a backend that keeps the session's record in memory (the
    // browser): hands the player the record of the run so far as a file, to
    // send with a report of a fault. Unset where there is none to give.
    std::function<void()> saveLastRun;
    // When set, animators report every trigger sent and every state started
    // ("animation: trigger \"Flash\"", with the object's path) to a watcher
    // outside the game: a scripted run's trace.
    std::function<void(const std::string& event, const std::string& context)> onAnimationEvent;
    // When set, every control that a tap reaches reports it here: a UI button's
    // click (`taken` true) or a click on a button that takes no presses now
    // (`taken` false), and the game's own controls likewise. The game answers
    // every tap through it in one place, with a sound and a vibration.
    std::function<void(Object& control, bool taken)> onControlTapped;
    // Reports a tap on `control` to onControlTapped, when set.
    void ControlTapped(Object& control, bool taken);
    // When set, generators made by NewClockRandom() are seeded from it instead
    // of the clock, so that a seeded run repeats exactly.
    std::optional<uint64_t> repeatableSeed;
    ClockRandom NewClockRandom();
    // Reseeds the shared generator and makes clock generators repeatable.
    void SeedAll(uint64_t seed);

    // ---- Scenes ----
    // Content asks for another scene of the content folder by name; the switch
    // happens after the frame's last step, so that nothing of the old scene
    // runs half a frame in a new one. The app installs `sceneLoader`, which
    // knows the content files: it checks the named scene first and, only when
    // it loads, unloads this one (Unload) and loads that. The services (time,
    // settings, localization's current language, audio, vibrator, random)
    // stay. A failed or unhandled request is an error line ("SCENE: ...") and
    // the current scene goes on.
    void RequestScene(std::string name);
    const std::string& RequestedScene() const { return requestedScene; }
    std::function<bool(Scene&, const std::string& name, std::string& message)> sceneLoader;
    // Destroys every object and template now (their destroy steps run), with
    // their delayed calls and routines, and sets the time scale back to 1.
    void Unload();

    // ---- Objects ----
    // Creates an active object (under `parent`, or as a root).
    Object& CreateObject(std::string name, Object* parent = nullptr);
    // Creates the root of a dormant template tree (a prefab or a data asset):
    // never active, never stepped, only copied from and referenced.
    Object& CreatePrefab(std::string name);
    Object* FindPrefab(std::string_view name) const;
    const std::vector<std::unique_ptr<Object>>& Prefabs() const { return prefabs; }

    // Copies a template (a prefab or a live object) with its whole subtree.
    // References inside the template point to the copies; references outside
    // stay. Creation and enable steps of the copy run before this returns.
    Object* Instantiate(const Object& original, Object* parent = nullptr);
    Object* Instantiate(const Object& original, Vec3 position, Quat rotation,
                        Object* parent = nullptr);

    // Destruction happens at the end of the frame; from now on the object takes
    // no more steps, routines or delayed calls. Handles read empty afterwards.
    void Destroy(Object* object);
    void Destroy(Component* component);
    // Runs pending destructions now (the frame does it in step 8; loaders and
    // tests may call it between frames).
    void FlushDestroyed();

    const std::vector<std::unique_ptr<Object>>& Roots() const { return roots; }
    Object* Find(std::string_view path) const;  // "Root/Child", from the roots
    // Runs the creation and enable steps of every active root's subtree; used
    // after content is loaded into an inactive scene.
    void ActivateAll();
    // While held, objects and components added to the scene take no lifecycle
    // steps; ActivateAll() releases the hold. Loaders use it so that nothing
    // half-loaded runs.
    void HoldActivation() { activationHeld = true; }

    // Changes whenever an object or component is made, destroyed, activated,
    // deactivated, enabled, disabled or moved to another parent; caches of
    // what the scene holds (the shown UI) are rebuilt when it changes.
    uint64_t StructureVersion() const { return structureVersion; }
    // Changes whenever an object is moved through the engine (SetPosition,
    // SetRotation, SetParent, animation) or ObjectsMoved() is called; casts
    // shared within a frame are made again when it changes.
    uint64_t MoveVersion() const { return moveVersion; }
    // For code that writes `transform` fields directly and needs a ray cast
    // later in the same frame to see the new place.
    void ObjectsMoved() { ++moveVersion; }
    // The shown UI kept between frames (engine/ui/ui_plan.h).
    UIPlan& ShownUI();
    // This frame's casts from the main camera (engine/physics/physics.h).
    RaycastCache& Raycasts();

    // ---- Frame ----
    void Step(float frameSeconds);
    int ActiveRoutineCount() const;
    int PendingCallCount() const { return static_cast<int>(calls.size()); }

    // Upper bound on delayed calls and routines run in one pass; beyond it the
    // rest waits for the next frame and the log says so (a runaway loop of
    // zero-delay calls cannot hang the game).
    static constexpr int kMaxWorkPerPass = 100000;
    // Rounds of destroy steps that destroy more, run by one flush; beyond it
    // the log has an error and the rest waits for the next flush.
    static constexpr int kMaxDestroyRounds = 100;

private:
    friend class Object;
    friend class Component;

    struct DelayedCall {
        Ref<Component> target;
        std::string operation;
        double due;
        uint64_t sequence;
    };
    struct RoutineEntry {
        Routine::Handle handle;
        Component* owner;
        RoutineEntry* parent = nullptr;  // routine waiting for this one
        bool waitingOnChild = false;
        double resumeAt = 0;
        long yieldFrame = 0;
        bool yieldedInEndPass = false;
        bool running = false;
        bool stopped = false;
    };

    void AttachRoot(std::unique_ptr<Object> object);
    void RefreshActivation(Object& root);
    void CreateAndEnable(Component& c);
    void Enabled(Component& c);
    void Disabled(Component& c);
    void RunFirstFrameSteps();
    void RunFrameSteps();
    void DisableComponent(Component& c);
    void DestroyNow(Object& object);
    void DestroyComponentNow(Component& c);
    Object* CloneTree(const Object& src, Remapper& map,
                      std::vector<std::pair<const Component*, Component*>>& pairs);

    void ScheduleCall(Component& c, std::string_view operation, float delay);
    void CancelCalls(const Component& c, std::string_view operation, bool all);
    bool IsCallPending(const Component& c, std::string_view operation) const;
    void StartRoutine(Component& c, Routine::Handle handle, RoutineEntry* parent);
    void StopRoutines(const Component& c);
    void Resume(RoutineEntry& entry);
    void AfterResume(RoutineEntry& entry);
    void RunDueCalls();
    void RunRoutines(bool endOfFrame);
    void SwitchScene();

    std::vector<std::unique_ptr<Object>> roots;
    std::vector<std::unique_ptr<Object>> prefabs;
    // Enabled components on active objects, in creation order: those still
    // waiting for their first frame, and those that take per-frame steps.
    PassList firstFrameList;
    PassList frameList;
    uint64_t nextCreationOrder = 1;
    uint64_t structureVersion = 0;
    uint64_t moveVersion = 0;
    std::unique_ptr<RaycastCache> raycasts;
    void StructureChanged() { ++structureVersion; }
    std::unique_ptr<UIPlan> shownUI;
    std::vector<ObjectRef> destroyQueue;
    std::vector<Ref<Component>> destroyComponentQueue;
    std::vector<DelayedCall> calls;
    std::vector<std::unique_ptr<RoutineEntry>> routines;
    double now = 0;          // game time kept in double so long runs do not drift
    double unscaledNow = 0;  // seconds of frames stepped, whatever the time scale: the audio clock
    uint64_t nextSequence = 0;
    bool inEndOfFramePass = false;
    bool activationHeld = false;
    uint64_t clockRandomCount = 0;
    std::string requestedScene;
};

}  // namespace fb
