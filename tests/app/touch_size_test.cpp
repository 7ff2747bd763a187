// Every control a player taps is big enough for a finger on the smallest
// phone the game supports, on every screen of both games.
//
// The smallest supported phone is 360 x 800 CSS px; at a device pixel ratio
// of 3 its drawable is 1080 x 2400 pixels, which this test uses. A finger
// needs 44 CSS px: 132 pixels there, 12.2% of the screen's width. A control
// passes when a press anywhere in the 132 x 132 square centred on what is
// drawn reaches it (its touch area may be larger than its picture), so a
// neighbour that takes part of that square fails it too.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <sstream>

#include "built_in_game.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_events.h"
#include "game/controller/module_close_up.h"

namespace fb {
namespace {

constexpr Vec2 kSmallestPhone{1080, 2400};
constexpr float kFingerPixels = 132;  // 44 CSS px at a device pixel ratio of 3

// Points of the finger's square around a centre: corners, edge middles, centre.
std::vector<Vec2> FingerPoints(Vec2 centre) {
    std::vector<Vec2> points;
    const float half = kFingerPixels / 2 - 1;
    for (float dx : {-half, 0.0f, half})
        for (float dy : {-half, 0.0f, half})
            points.push_back(centre + Vec2(dx, dy));
    return points;
}

class TouchCheck {
public:
    explicit TouchCheck(Scene& scene) : scene(scene) {}

    // Every UI control reachable by a press at its centre.
    void CheckUI(const std::string& where) {
        std::vector<std::pair<Object*, PixelRect>> controls;
        for (const UIDrawItem& item : CollectUIDrawList(scene)) {
            auto* object = const_cast<Object*>(item.source);
            if (item.kind != UIDrawKind::Image || !object->GetComponent<UIPointerTarget>())
                continue;
            controls.emplace_back(object, item.rect);
        }
        const Vec2 screen = scene.input.screenSize;
        for (auto& [control, rect] : controls) {
            const Vec2 centre = rect.Center();
            if (UIPointerTakerAt(scene, centre) != control) continue;  // covered: not tappable now
            // A touch area as large as the screen (a window's "tap anywhere") is big enough.
            if (rect.Size().x >= screen.x * 0.9f && rect.Size().y >= screen.y * 0.4f) continue;
            for (Vec2 p : FingerPoints(centre)) {
                if (UIPointerTakerAt(scene, p) == control) continue;
                std::ostringstream s;
                s << control->Path() << ": drawn " << rect.Size().x << "x" << rect.Size().y
                  << " px; a press at " << (p - centre).x << "," << (p - centre).y
                  << " px from its centre misses it";
                if (Object* other = UIHitTest(scene, p)) s << " (" << other->Path() << " is hit)";
                faults.emplace(control->Path(), s.str() + " (" + where + ")");
                break;
            }
        }
    }

    // Every collider of a module part (and of the tool bar) that a ray through
    // its centre reaches: the finger's square around that point must reach it,
    // or another collider of the same part. Modules whose taps bring them close
    // are left to their close-up. Returns how many parts were measured.
    int CheckParts(const std::string& where) {
        Camera* camera = Camera::Main(scene);
        if (!camera) return 0;
        const Vec2 screen = scene.input.screenSize;
        int measured = 0;
        std::vector<std::pair<Collider*, const Object*>> parts;  // collider, its module
        for (auto& root : scene.Roots())
            for (ModuleClass* module : root->GetComponentsInChildren<ModuleClass>(false)) {
                if (!ModuleCloseUp::TakesFingers(*module)) continue;
                for (Collider* c : module->Owner().GetComponentsInChildren<Collider>(false))
                    parts.emplace_back(c, &module->Owner());
            }
        if (Object* tools = scene.Find("MainCamera/ToolBar/Buttons"))
            for (Collider* c : tools->GetComponentsInChildren<Collider>(false))
                parts.emplace_back(c, &c->Owner());
        for (auto& [collider, module] : parts) {
            if (!collider->IsActiveAndEnabled()) continue;
            const Vec3 world = collider->Owner().TransformPoint(collider->center);
            const Vec3 at = camera->WorldToScreenPoint(world, screen);
            const Vec2 centre(at.x, at.y);
            if (at.z <= 0 || !PixelRect{{0, 0}, screen}.Contains(centre)) continue;
            if (RaycastFromMainCamera(scene, centre).collider != collider) continue;  // hidden
            ++measured;
            for (Vec2 p : FingerPoints(centre)) {
                RaycastHit hit = RaycastFromMainCamera(scene, p);
                if (hit && SamePart(*hit.object, collider->Owner(), *module)) continue;
                std::ostringstream s;
                s << collider->Owner().Path() << ": a press at " << (p - centre).x << ","
                  << (p - centre).y << " px from its centre "
                  << (hit ? "reaches " + hit.object->Path() : std::string("hits nothing"));
                faults.emplace(collider->Owner().Path(), s.str() + " (" + where + ")");
                break;
            }
        }
        return measured;
    }

    std::string Report() const {
        std::string out;
        for (auto& [path, fault] : faults)
            out += "  " + fault + "\n";
        return out;
    }

private:
    // The same part: the object itself, or one above or below it inside its module.
    static bool SamePart(const Object& hit, const Object& part, const Object& module) {
        for (const Object* o = &hit; o && o != &module; o = o->Parent())
            if (o == &part) return true;
        for (const Object* o = &part; o && o != &module; o = o->Parent())
            if (o == &hit) return true;
        return &hit == &part;
    }

    Scene& scene;
    std::map<std::string, std::string> faults;  // by control, the first seen
};

TEST(TouchSizeTest, EveryUIControlTakesAFingerOnTheSmallestPhone) {
    std::string stage;
    int frame = 0;
    TouchCheck* checking = nullptr;
    test::BuiltInGame game(kSmallestPhone, [&] {
        if (++frame % 4 == 0 && checking) checking->CheckUI(stage);
    });
    ASSERT_TRUE(game.loaded);
    TouchCheck check(game.scene);
    checking = &check;
    // Each language's button in turn: the row shows one, the next language's.
    stage = "menu, language button";
    game.Frames(8);
    Object* row = game.scene.Find("MenuCamera/Canvas/Menu/Language");
    ASSERT_NE(row, nullptr);
    for (size_t k = 0; k < row->Children().size(); ++k) {
        for (auto& button : row->Children())
            if (button->ActiveSelf()) {
                game.Tap(button->Path());
                break;
            }
        game.Frames(8);
    }
    test::PlayEveryScreen(game, stage);
    checking = nullptr;
    EXPECT_EQ(check.Report(), "");
}

// Where a tap brings this module close: the drawn centre of one of its parts
// that a ray reaches (none when the module is hidden or turned away).
std::optional<Vec2> PartOnScreen(Scene& scene, ModuleClass& module) {
    Camera* camera = Camera::Main(scene);
    if (!camera) return std::nullopt;
    const Vec2 screen = scene.input.screenSize;
    for (Collider* c : module.Owner().GetComponentsInChildren<Collider>(false)) {
        if (!c->IsActiveAndEnabled()) continue;
        const Vec3 at = camera->WorldToScreenPoint(c->Owner().TransformPoint(c->center), screen);
        const Vec2 point(at.x, at.y);
        if (at.z > 0 && PixelRect{{0, 0}, screen}.Contains(point) &&
            RaycastFromMainCamera(scene, point).collider == c)
            return point;
    }
    return std::nullopt;
}

// Every level's first bomb, each of its four sides turned to the front: the
// parts that take taps in the whole view, then every module seen whose parts
// are smaller than a finger, in the close-up a tap on it brings.
TEST(TouchSizeTest, EveryModulePartTakesAFingerOnTheSmallestPhone) {
    test::BuiltInGame game(kSmallestPhone);
    ASSERT_TRUE(game.loaded);
    TouchCheck check(game.scene);
    game.Frames(5);
    game.Tap("MenuCamera/Canvas/Menu/Play");
    game.Frames(10);
    const Vec2 screen = kSmallestPhone;
    int closeUps = 0;
    for (int level = 0; level < 10; ++level) {
        BombGameManager* g = game.Controller();
        ASSERT_NE(g, nullptr);
        g->StartGame(level);
        game.Frames(60);
        if (g->currentGameState == BombGameManager::GameState::Ready) g->OnInstructionsClick();
        game.Frames(5);
        ModuleCloseUp* closeUp = ModuleCloseUp::instance.Get();
        ASSERT_NE(closeUp, nullptr);
        for (int side = 0; side < 4; ++side) {
            const std::string where =
                "level " + std::to_string(level + 1) + ", side " + std::to_string(side);
            check.CheckParts(where);
            std::vector<Ref<ModuleClass>> seen;
            if (Object* bomb = g->BombObject())
                for (ModuleClass* m : bomb->GetComponentsInChildren<ModuleClass>())
                    if (!m->IsCompleted() && !ModuleCloseUp::TakesFingers(*m)) seen.emplace_back(m);
            for (const Ref<ModuleClass>& m : seen) {
                if (!m) continue;
                auto at = PartOnScreen(game.scene, *m);
                if (!at) continue;
                game.TapAt(*at);
                game.Frames(30);
                EXPECT_EQ(closeUp->Module(), m.Get()) << m->Owner().Path() << " (" << where << ")";
                if (closeUp->Module() != m.Get()) continue;
                ++closeUps;
                EXPECT_GT(check.CheckParts(m->Owner().name + " close, " + where), 0)
                    << m->Owner().Path() << " takes no finger in its close-up (" << where << ")";
                closeUp->Show(nullptr);
                game.Frames(30);
            }
            game.Swipe({screen.x * 0.2f, screen.y * 0.5f}, {screen.x * 0.8f, screen.y * 0.5f});
            game.Frames(60);
        }
        game.scene.input.keysDown = {Key::Escape};  // back to the level page; the bomb goes
        game.Frames(1);
        game.scene.input.keysDown.clear();
        game.Frames(30);
    }
    EXPECT_GT(closeUps, 10);
    EXPECT_EQ(check.Report(), "");
}

}  // namespace
}  // namespace fb
