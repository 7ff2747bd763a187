#pragma once
// What the close-up measures of a module, kept per module until what the
// answer depends on changes, so that a tap asks it in constant time:
//
// - The face: the box of what the module draws on its face, in its own space
//   (its active meshes' unit boxes). It depends on the module's subtree
//   (which objects are active, which components they hold, their local
//   transforms) and on the module's world pose, both compared whole at every
//   question: a tap on the casing asks it of every module of the bomb, and a
//   close-up of every frame while the camera frames one.
// - Whether its parts fit a finger: every point of a fingertip's square
//   around each active collider's drawn middle casts onto that part. The
//   casts depend on where every collider of the scene is (the collider
//   version of engine/physics/physics.h, which any collider coming, going or
//   moving through the engine advances, with Scene::MoveVersion for moves
//   written by hand), on the main camera's pose and view, and on the screen.
//   Asked by the close-up and by the module itself on every tap it takes.
#include <cstdint>
#include <limits>
#include <unordered_map>
#include <vector>

#include "engine/handle.h"
#include "engine/math.h"

namespace fb {

class Camera;
class ModuleClass;
class Object;
class Scene;

// A box in a module's own space.
struct FaceBox {
    Vec3 lo{std::numeric_limits<float>::max()};
    Vec3 hi{std::numeric_limits<float>::lowest()};
    bool Empty() const { return lo.x > hi.x; }
    void Add(Vec3 p) {
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
};

// A world point in the module's own space (position, rotation and scale undone).
Vec3 ToModuleSpace(const Object& module, Vec3 world);

// What a module draws on its face, in its own space, measured now. A piece the
// module places on another face of the bomb (a keypad's clue) is left out:
// the close-up shows one face.
FaceBox MeasureFace(const Object& module);
// Whether a fingertip on any active part (collider) of the module, wherever
// on the part it lands, reaches that part and no neighbour or empty space,
// measured now. True without a main camera.
bool MeasurePartsFitFinger(ModuleClass& module);
// How many pixels a fingertip covers on this screen (44 of a phone's 360 CSS
// px across).
float FingerPixels(Vec2 screenSize);

// The measures above, kept per module.
class ModuleMeasures {
public:
    const FaceBox& Face(const Object& module);
    bool PartsFitFinger(ModuleClass& module);
    // The active modules of a bomb, in hierarchy order (as
    // GetComponentsInChildren finds them); the search is kept until the
    // scene's membership changes.
    const std::vector<ModuleClass*>& ModulesOf(const Object& bomb);

private:
    // The main camera and screen a fit was measured with.
    struct View {
        const Camera* camera = nullptr;
        Mat4 pose{1.0f};
        float fieldOfView = 0, fitAspect = 0, nearClip = 0, farClip = 0;
        Vec2 screen{0, 0};
        bool operator==(const View&) const = default;
    };
    struct Entry {
        ObjectRef module;  // empty once the module is gone: the entry is stale
        bool faceKnown = false;
        uint64_t faceSubtree = 0;  // SubtreeFingerprint when measured
        Mat4 facePose{1.0f};
        FaceBox face;
        bool fitKnown = false;
        View fitView;
        uint64_t fitColliders = 0;
        uint64_t fitMoves = 0;
        bool fits = true;
    };
    Entry& EntryFor(const Object& module);
    static Entry Fresh(const Object& module);  // nothing measured yet
    static View ViewOf(Scene& scene);

    std::unordered_map<const Object*, Entry> entries;
    const Object* modulesBomb = nullptr;
    uint64_t modulesMembers = 0;
    std::vector<ModuleClass*> allModules;  // of modulesBomb, active or not
    std::vector<ModuleClass*> activeModules;
    size_t pruneAt = 64;  // entries of modules gone are dropped when the map grows past this
};

}  // namespace fb
