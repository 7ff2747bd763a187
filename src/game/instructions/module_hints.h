#pragma once
// ModuleHints: the first time a kind of module shows on the bomb's face
// towards the player during play, a one-line hint in a box beside it says how
// that kind is worked ("Drag the pin out", "3 turns per screw"). Each kind is
// hinted once: the stored settings remember it under `settingsPrefix` and the
// kind's name ("HintShownPullPin" = 1), across runs.
//
// The hint never stops the game: the clock runs, taps go through it (the box
// catches no pointer) and it fades by itself after `showSeconds`, sooner when
// its module is solved. It is placed where it covers nothing the player must
// tap or read: above or below its module, else above or below the bomb, at
// the first of those places that stays on the screen and clear of the other
// modules seen, the tool buttons and the `keepClear` widgets (the list of
// steps, the clock, the screen's buttons). When no place is clear, it waits
// and tries again, so a crowded face gets its hint once the player turns the
// bomb.
//
// Only modules the list shows are hinted: never one more than it asks for
// (a trap), nor a step a shut crate still hides.
//
// A module counts as shown when its face is turned to the camera, the bomb
// stands still, and a ray from the camera to one of its parts hits that part
// (a closed crate or a screwed panel hides what is behind it).
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/handle.h"
#include "engine/reflect.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/shared_types.h"

namespace fb {

class BombGameManager;
class ModuleClass;

class ModuleHints : public Component {
    FB_COMPONENT(ModuleHints, Component)
public:
    ObjectRef box;                     // the hint's box: a UIRect under a full-screen parent
    Ref<UIText> text;                  // its line
    Ref<CanvasGroup> group;            // its fade
    std::vector<ObjectRef> keepClear;  // UI objects the box must never cover
    std::string settingsPrefix = "HintShown";
    float showSeconds = 4;
    float fadeSeconds = 0.5f;
    float gap = 20;      // reference units between the box and what it points at
    float padding = 28;  // reference units of box around the text
    float charWidth =
        0.45f;  // a character's width as a share of the font size, where no font is measured
    float checkEvery = 0.25f;  // seconds between looks for a module to hint

    ModuleType shownKind = ModuleType::None;  // runtime: the kind hinted now
    ObjectRef shownModule;                    // runtime: its module, empty between hints
    float timeLeft = 0;                       // runtime: seconds the box stays
    static void Describe(Describer<ModuleHints>& d);

    // The hint's line for a module in the current language; empty for a kind without one.
    static std::string HintText(Scene& scene, ModuleClass& module);
    // The settings key that remembers a kind as hinted.
    std::string KeyFor(ModuleType kind) const;

protected:
    void OnFrame() override;
    void OnDisable() override { Hide(); }

private:
    struct Rect {
        Vec2 min{0, 0}, max{0, 0};
        bool Overlaps(const Rect& o) const {
            return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
        }
    };

    void LookForModule();
    bool Show(ModuleClass& module, Object& bomb, const std::vector<ModuleClass*>& seen);
    void Follow();  // keeps the box beside its module and fades it
    void Hide();
    bool IsSeen(ModuleClass& module);
    static bool IsAsked(const BombGameManager& controller, const ModuleClass& module);
    // Bounds of an object's colliders on the canvas, in reference units; false when none.
    bool CanvasBounds(const Object& object, Rect& out);
    bool Place(const Rect& module, const std::vector<Rect>& avoid, Vec2 size, Vec2& centre) const;
    float CanvasScale() const;

    float sinceCheck = 0;
    Rect placedFor;  // the module's bounds the box was placed for
};

}  // namespace fb
