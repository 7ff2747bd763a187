/*
 * Shows a short text beside a module the first time its kind can be worked, and remembers in the
 * settings that the kind has had its hint. While a bomb is in play, each frame either follows the
 * hint on screen or, at intervals, looks for a module that faces the camera, is asked for and can
 * be reached by a ray. The box is then placed in canvas units where it covers no other module,
 * tool or protected widget. The kind is recorded only once a place is found, so a failed attempt
 * can be repeated later. Whether shownModule is set decides between following and searching.
 */
#include "game/instructions/module_hints.h"

#include <algorithm>
#include <cmath>

#include "engine/errors.h"
#include "engine/object.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/text_fit.h"
#include "game/content_ranges.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/controller/controller_link.h"
#include "game/controller/module_close_up.h"
#include "game/modules/battery_remove_script.h"
#include "game/modules/blocking_panel_script.h"
#include "game/modules/button_module_script.h"
#include "game/modules/crate_event.h"
#include "game/modules/key_button_script.h"
#include "game/modules/module_class.h"
#include "game/modules/removable_parts_scripts.h"

namespace fb {

FB_DEFINE_COMPONENT(ModuleHints)

namespace {

// A face counts as turned to the camera within about 45 degrees; the faces
// beside it show only as slivers then.
constexpr float kFacingDot = 0.7f;
// The bomb stands still when its rotation is this close to the turn's goal.
constexpr float kStillDot = 0.9999f;
// The box's height, in lines of its font size.
constexpr float kLineHeight = 1.5f;

// Texts with a count: "{0}" in the term becomes the count; a count of one has its own term.
std::string Counted(Scene& scene, const char* many, const char* one, int count) {
    if (count == 1) return scene.localization.Get(one);
    // A count of 0 also takes this term.
    return scene.localization.Format(many, {std::to_string(count)});
}

// The width of one line of hint text in canvas units: measured with the UI
// font where the renderer installed its metrics (the same rule the text is
// drawn by), else estimated from its number of characters.
float LineWidth(const Scene& scene, const std::string& line, float fontSize, float charWidth) {
    const std::vector<uint32_t> text = DecodeUtf8(line);
    if (scene.fontMetrics && !scene.fontMetrics->Empty()) {
        const FontMetrics& font = *scene.fontMetrics;
        return TextBlockSize(font, BreakLines(font, text, 0, false), fontSize).x;
    }
    // Counts decoded characters, not bytes, so an accented letter is one. Example: 20 characters
    // at font size 30 with charWidth 0.5 give 300 units.
    return static_cast<float>(text.size()) * fontSize * charWidth;
}

bool IsInside(const Object* object, const Object& root) {
    // The object itself counts as inside, and a null object gives false.
    for (const Object* o = object; o; o = o->Parent())
        if (o == &root) return true;
    return false;
}

// Whether the module's face looks at the camera: modules face out along -z.
bool Faces(const ModuleClass& module, const Camera& camera) {
    const Object& o = module.Owner();
    Vec3 toCamera = camera.Owner().Position() - o.Position();
    float length = glm::length(toCamera);
    // A camera exactly at the module's position has no direction, and dividing by this length
    // would give no usable number.
    if (length <= 0) return false;
    return glm::dot(-o.Forward(), toCamera / length) >= kFacingDot;
}

}  // namespace

void ModuleHints::Describe(Describer<ModuleHints>& d) {
    d.Field("box", &ModuleHints::box);
    d.Field("text", &ModuleHints::text);
    d.Field("group", &ModuleHints::group);
    d.Field("keepClear", &ModuleHints::keepClear);
    d.Field("settingsPrefix", &ModuleHints::settingsPrefix);
    d.Field("showSeconds", &ModuleHints::showSeconds, 0.0f, ranges::kMaxShortSeconds);
    d.Field("fadeSeconds", &ModuleHints::fadeSeconds, 0.0f, ranges::kMaxShortSeconds);
    d.Field("gap", &ModuleHints::gap);
    d.Field("padding", &ModuleHints::padding);
    d.Field("charWidth", &ModuleHints::charWidth);
    d.Field("checkEvery", &ModuleHints::checkEvery);
    d.State("shownKind", &ModuleHints::shownKind);
    d.State("shownModule", &ModuleHints::shownModule);
    d.State("timeLeft", &ModuleHints::timeLeft);
}

// The key belongs to the kind, not to one module, so the first button hinted settles it for all
// buttons. Changing the prefix or a kind's enum name makes a new key, and hints already seen would
// appear again.
std::string ModuleHints::KeyFor(ModuleType kind) const {
    return settingsPrefix + EnumName(kind);
}

// An empty result means the module gets no hint. Kinds whose text holds a count need their script
// class for it; when the cast fails, they fall back to a general text, or to none for screws.
std::string ModuleHints::HintText(Scene& scene, ModuleClass& module) {
    const Localization& l = scene.localization;
    switch (module.moduleType) {
        case ModuleType::Button:
            if (auto* b = dynamic_cast<ButtonModuleScript*>(&module))
                return Counted(scene, "Hint - Taps", "Hint - One tap", b->numberOfTapsNeeded);
            return l.Get("Hint - Button");
        case ModuleType::RemovablePart:
            if (auto* p = dynamic_cast<RemovablePartsScripts*>(&module))
                return Counted(scene, "Hint - Taps", "Hint - One tap", p->numberOfTapsNeeded);
            return l.Get("Hint - Button");
        case ModuleType::KeyButton:
            // The count is the number of states still ahead: with 4 states and currentState 1 it
            // is 4 - 1 - 1 = 2.
            if (auto* k = dynamic_cast<KeyButtonScript*>(&module))
                return Counted(scene, "Hint - KeyButton", "Hint - KeyButton once",
                               static_cast<int>(k->states.size()) - 1 - k->currentState);
            return l.Get("Hint - Button");
        case ModuleType::Batteries:
            return l.Get("Hint - Batteries");
        case ModuleType::Screws:
            if (auto* s = dynamic_cast<BlockingPanelScript*>(&module))
                return Counted(scene, "Hint - Screws", "Hint - Screws once", s->tapsToUnscrew);
            return "";
        case ModuleType::HoldButton:
            return l.Get("Hint - HoldButton");
        case ModuleType::CoveredButton:
            return l.Get("Hint - CoveredButton");
        case ModuleType::Wire:
            return l.Get("Hint - Wire");
        case ModuleType::Keypad:
            return l.Get("Hint - Keypad");
        case ModuleType::Clock:
            return l.Get("Hint - Clock");
        case ModuleType::PressureMeter:
            return l.Get("Hint - PressureMeter");
        case ModuleType::Switch:
            return l.Get("Hint - Switch");
        case ModuleType::Toggle:
            return l.Get("Hint - Toggle");
        case ModuleType::PullPin:
            return l.Get("Hint - PullPin");
        // The empty text makes LookForModule pass these kinds over, and their settings key stays
        // unset.
        case ModuleType::None:
        case ModuleType::ColoredButton:
            return "";
    }
    return "";
}

// ---- The frame ------------------------------------------------------------------

void ModuleHints::OnFrame() {
    BombGameManager* controller = ControllerLink::Find();
    const bool playing = controller &&
                         controller->currentGameState == BombGameManager::GameState::Play &&
                         controller->currentBomb && !controller->inGameInstructions;
    // A close-up fills the screen with one module: a box placed beside another
    // would only cover its parts.
    const ModuleCloseUp* closeUp = ModuleCloseUp::instance.Get();
    // Comes before Follow, so a hint is also taken down when play stops, the instructions open or
    // a close-up starts. Its kind is already recorded by then, so it does not come back
    // afterwards.
    if (!playing || (closeUp && (closeUp->Module() || closeUp->Moving()))) return Hide();
    if (shownModule) return Follow();
    // The search casts rays, so it runs once per checkEvery seconds. The time is set to 0 rather
    // than reduced by checkEvery, so one long frame leads to one search, not several.
    sinceCheck += GetScene().time.deltaTime;
    if (sinceCheck < checkEvery) return;
    sinceCheck = 0;
    LookForModule();
}

void ModuleHints::LookForModule() {
    // Dereferenced without a test: OnFrame has just made sure that the controller exists, and any
    // other caller must do the same.
    BombGameManager& controller = *ControllerLink::Find();
    Object* bomb = controller.BombObject();
    Camera* camera = Camera::Main(GetScene());
    if (!bomb || !camera || controller.holdingModule) return;
    // A quaternion and its negative are the same rotation, hence the absolute value. 0.9999
    // corresponds to about 1.6 degrees left to turn; placing a box earlier would put it beside a
    // module that is still moving.
    if (std::abs(glm::dot(bomb->Rotation(), controller.targetBombRotation)) < kStillDot) return;
    std::vector<ModuleClass*> seen;
    // The full list is built before a module is chosen, because Show must keep the box off the
    // other modules in view, completed ones included.
    for (ModuleClass* m : bomb->GetComponentsInChildren<ModuleClass>())
        if (Faces(*m, *camera)) seen.push_back(m);
    for (ModuleClass* m : seen) {
        // The ray test in IsSeen comes last, after the cheaper checks have dropped most
        // candidates.
        if (m->IsCompleted() || GetScene().settings->GetInt(KeyFor(m->moduleType)) != 0) continue;
        if (!IsAsked(controller, *m)) continue;
        if (HintText(GetScene(), *m).empty() || !IsSeen(*m)) continue;
        // A module without room for the box does not end the search; the next one gets its turn.
        if (Show(*m, *bomb, seen)) return;
    }
}

// A module the list does not ask for this time is a trap: a hint on how to work
// it would invite the tap that explodes the bomb.
bool ModuleHints::IsAsked(const BombGameManager& controller, const ModuleClass& module) {
    const BombInfo* bomb = controller.currentBomb.Get();
    // The blocking panel has to come off first, so it counts as asked even if the list of modules
    // to solve does not hold it.
    if (bomb && bomb->blockingPanel.Get() == &module.Owner()) return true;
    // While a crate is shut the list shows its step and nothing after it.
    const ModuleCompletionSpecialEvent* crate = bomb ? bomb->specialEvent.Get() : nullptr;
    // One unsolved module in the crate keeps it shut. A crate without modules counts as open,
    // since any_of over nothing is false.
    const bool crateShut =
        crate && std::any_of(crate->modules.begin(), crate->modules.end(),
                             [](const Ref<ModuleClass>& m) { return m && !m->IsCompleted(); });
    for (int k = 0; k < controller.modulesToSolve; ++k) {
        const ModuleClass* asked = controller.ModuleAt(k);
        // Example: the list is A, B, C, B is blocked and the crate is shut. A is asked for, but
        // the scan stops at B, so neither B nor C gets a hint, even if C is not blocked itself.
        if (crateShut && asked && asked->isBlockedByPanel) return false;
        if (asked == &module) return true;
    }
    return false;
}

// One part that can be reached is enough. The parts are the module's interactable objects, or the
// module's own object when it lists none.
bool ModuleHints::IsSeen(ModuleClass& module) {
    Scene& scene = GetScene();
    Camera* camera = Camera::Main(scene);
    if (!camera) return false;
    const Vec2 screen = scene.input.screenSize;
    std::vector<const Object*> parts;
    for (const ObjectRef& part : module.interactableObjects)
        if (part) parts.push_back(part.Get());
    if (parts.empty()) parts.push_back(&module.Owner());
    for (const Object* part : parts) {
        auto* collider = part->GetComponent<Collider>();
        if (!collider || !part->ActiveInHierarchy()) continue;
        Vec3 p = camera->WorldToScreenPoint(part->TransformPoint(collider->center), screen);
        // A z of 0 or less means that the point is not in front of the camera, where its x and y
        // say nothing about the screen.
        if (p.z <= 0 || p.x < 0 || p.y < 0 || p.x > screen.x || p.y > screen.y) continue;
        // Aims at the middle of the collider, as a tap there would. If something outside the
        // module is hit instead, that part is covered.
        RaycastHit hit = RaycastFromMainCamera(scene, Vec2(p.x, p.y));
        if (hit && IsInside(hit.object, module.Owner())) return true;
    }
    return false;
}

// ---- Showing ----------------------------------------------------------------------

bool ModuleHints::Show(ModuleClass& module, Object& bomb, const std::vector<ModuleClass*>& seen) {
    if (!box) {
        EmptyReference(*this, "ModuleHints.Show", "box");
        return false;
    }
    if (!text) {
        EmptyReference(*this, "ModuleHints.Show", "text");
        return false;
    }
    auto* rect = box->GetComponent<UIRect>();
    if (!rect) {
        EmptyReference(*this, "ModuleHints.Show", "the UIRect of box");
        return false;
    }
    Rect bounds;
    // Fails when no collider corner lies in front of the camera; bounds would then be unusable.
    if (!CanvasBounds(module.Owner(), bounds)) return false;
    // Everything else the player may tap or read now.
    std::vector<Rect> avoid;
    for (ModuleClass* other : seen) {
        Rect r;
        if (other != &module && CanvasBounds(other->Owner(), r)) avoid.push_back(r);
    }
    if (BombGameManager* controller = ControllerLink::Find())
        for (const ObjectRef& tool : controller->toolButtons) {
            Rect r;
            if (tool && tool->ActiveInHierarchy() && CanvasBounds(*tool, r)) avoid.push_back(r);
        }
    const float scale = CanvasScale();
    for (const ObjectRef& widget : keepClear) {
        if (!widget || !widget->ActiveInHierarchy()) continue;
        if (auto frame = UIFrameOf(*widget)) {
            // Screen() is in pixels while the module rectangles are in canvas units, so it is
            // divided too: pixel 300 at scale 2 becomes 150.
            PixelRect s = frame->Screen();
            avoid.push_back({s.min / scale, s.max / scale});
        }
    }
    const std::string line = HintText(GetScene(), module);
    const Vec2 canvas = GetScene().input.screenSize / scale;
    // The cap also keeps the clamp in Place valid, whose lower limit must not exceed its upper
    // one. Example: canvas 400, gap 10, padding 20 and a line of 360 would make 400, so the box
    // becomes 380 wide.
    Vec2 size{std::min(canvas.x - 2 * gap,
                       LineWidth(GetScene(), line, text->fontSize, charWidth) + 2 * padding),
              text->fontSize * kLineHeight};
    Vec2 centre;
    if (!Place(bounds, avoid, size, centre)) {
        // Beside the bomb as a whole, when its own face has no room.
        Rect whole;
        if (!CanvasBounds(bomb, whole) || !Place(whole, avoid, size, centre)) return false;
    }
    // Nothing is changed before this point, so a return of false leaves the box, the settings and
    // the shown state as they were.
    text->text = line;
    // With both anchors in the canvas corner and the pivot in the middle, anchoredPosition is the
    // box's centre in the same coordinates that Place works in.
    rect->anchorMin = rect->anchorMax = {0, 0};
    rect->pivot = {0.5f, 0.5f};
    rect->anchoredPosition = centre;
    rect->sizeDelta = size;
    if (group) group->alpha = 1;
    box->SetActive(true);
    GetScene().settings->SetInt(KeyFor(module.moduleType), 1);
    shownKind = module.moduleType;
    shownModule = ObjectRef(&module.Owner());
    timeLeft = showSeconds;
    placedFor = bounds;
    return true;
}

bool ModuleHints::Place(const Rect& target, const std::vector<Rect>& avoid, Vec2 size,
                        Vec2& centre) const {
    const Vec2 canvas = GetScene().input.screenSize / CanvasScale();
    // Centred on the target but kept a gap away from the sides: on a canvas 400 wide with gap 10,
    // a box 100 wide for a target centred at 20 moves to x = 60.
    const float x = std::clamp((target.min.x + target.max.x) / 2, gap + size.x / 2,
                               canvas.x - gap - size.x / 2);
    // Above first: a finger that taps the module comes from below and hides what is under it.
    const float ys[] = {target.max.y + gap + size.y / 2, target.min.y - gap - size.y / 2};
    // With a target from y 100 to 140, gap 10 and height 30, the centres tried are 165 and 75. A
    // place off the canvas is refused rather than shifted inwards, which could push the box over
    // the target; centre is written only on success.
    for (float y : ys) {
        Rect r{{x - size.x / 2, y - size.y / 2}, {x + size.x / 2, y + size.y / 2}};
        if (r.min.y < 0 || r.max.y > canvas.y) continue;
        if (std::any_of(avoid.begin(), avoid.end(), [&](const Rect& a) { return a.Overlaps(r); }))
            continue;
        centre = {x, y};
        return true;
    }
    return false;
}

void ModuleHints::Follow() {
    // Needs shownModule to be set, which OnFrame checks. The box keeps the place Show gave it.
    auto* module = shownModule->GetComponent<ModuleClass>();
    Camera* camera = Camera::Main(GetScene());
    // Solved, or turned away: the hint has done its work and goes.
    if (!module || module->IsCompleted() || !camera || !Faces(*module, *camera))
        timeLeft = std::min(timeLeft, fadeSeconds);
    // The cut above starts the fade early: 3 seconds left with fadeSeconds 0.5 become 0.5. It can
    // only shorten the time, so turning the module back does not restore it.
    timeLeft -= GetScene().time.deltaTime;
    if (timeLeft <= 0) return Hide();
    // With fadeSeconds 0.5 and 0.2 left, alpha is 0.4. A fadeSeconds of 0 gives infinity, clamped
    // to 1, so the box stays opaque until it is hidden.
    if (group) group->alpha = std::clamp(timeLeft / fadeSeconds, 0.0f, 1.0f);
}

void ModuleHints::Hide() {
    // Hide runs each frame outside play, so the box is switched off only if it is still on.
    if (box && box->ActiveSelf()) box->SetActive(false);
    // Clearing this sends OnFrame back to searching.
    shownModule = {};
    shownKind = ModuleType::None;
    timeLeft = 0;
}

// ---- Geometry -----------------------------------------------------------------------

float ModuleHints::CanvasScale() const {
    // Callers divide by this scale, so a missing box, a missing frame or a scale of 0 gives 1
    // instead.
    if (box)
        if (auto frame = UIFrameOf(*box); frame && frame->canvasScale > 0)
            return frame->canvasScale;
    return 1;
}

// Gives the rectangle around the object's colliders, its children's included, as seen on the
// canvas. When it returns false, out holds no usable rectangle.
bool ModuleHints::CanvasBounds(const Object& object, Rect& out) {
    Scene& scene = GetScene();
    Camera* camera = Camera::Main(scene);
    if (!camera) return false;
    const Vec2 screen = scene.input.screenSize;
    const float scale = CanvasScale();
    bool any = false;
    // Starts inside out, so the first point added sets both corners.
    Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
    auto add = [&](const Object& o, Vec3 local) {
        Vec3 p = camera->WorldToScreenPoint(o.TransformPoint(local), screen);
        if (p.z <= 0) return;
        r.min = glm::min(r.min, Vec2(p.x, p.y) / scale);
        r.max = glm::max(r.max, Vec2(p.x, p.y) / scale);
        any = true;
    };
    for (Collider* c : object.GetComponentsInChildren<Collider>()) {
        // Half a unit each way stands in for collider types other than box and sphere.
        Vec3 half{0.5f, 0.5f, 0.5f};
        if (auto* b = dynamic_cast<BoxCollider*>(c)) half = b->size / 2.0f;
        if (auto* s = dynamic_cast<SphereCollider*>(c)) half = Vec3(s->radius);
        // The three bits of k choose the signs of a corner: k = 5 is +x, -y, +z. Each corner is
        // projected on its own, so the rectangle also fits rotated colliders.
        for (int k = 0; k < 8; ++k)
            add(c->Owner(), c->center + Vec3(k & 1 ? half.x : -half.x, k & 2 ? half.y : -half.y,
                                             k & 4 ? half.z : -half.z));
    }
    out = r;
    return any;
}

}  // namespace fb
