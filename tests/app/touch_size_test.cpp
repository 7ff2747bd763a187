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
#include <sstream>

#include "built_in_game.h"
#include "engine/physics/physics.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/ui_events.h"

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

    std::string Report() const {
        std::string out;
        for (auto& [path, fault] : faults)
            out += "  " + fault + "\n";
        return out;
    }

private:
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
    test::PlayEveryScreen(game, stage);
    checking = nullptr;
    EXPECT_EQ(check.Report(), "");
}

}  // namespace
}  // namespace fb
