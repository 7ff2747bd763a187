// Every screen of both games, in every language of the content, on the
// reference portrait screen and on a 19.5:9 phone: each shown text fits its
// box at no less than its minimum size, stays inside its box, its button and
// the screen, and no two shown texts of one canvas overlap. The texts are
// measured with the real font's metrics, by the rule the renderer draws with.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <sstream>

#include "built_in_game.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_events.h"
#include "game/modes/bomb_game_manager_casual.h"

namespace fb {
namespace {

// A text counts as shown when it is visible at all; one under an opaque
// picture drawn later, or behind a window's dimming of the whole screen, is
// hidden. A picture at least half opaque drawn over a part of a text cuts it.
constexpr float kShownAlpha = 0.05f;
constexpr float kCoveringAlpha = 0.9f;
constexpr float kDimmingAlpha = 0.3f;
constexpr float kCuttingAlpha = 0.5f;
constexpr float kWindowShare = 0.4f;  // of the screen's area
// Pixels two blocks of text may share before they count as overlapping (the
// blocks include the font's ascent and descent, which glyphs rarely fill).
constexpr float kOverlapSlack = 2;

bool Inside(const PixelRect& inner, const PixelRect& outer, float slack = 0.5f) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

bool Overlap(const PixelRect& a, const PixelRect& b) {
    return std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x) > kOverlapSlack &&
           std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y) > kOverlapSlack;
}

std::string Describe(const UIDrawItem& item) {
    std::ostringstream s;
    s << item.source->Path() << " \"" << item.text << "\"";
    return s.str();
}

std::string Pixels(const PixelRect& r) {
    std::ostringstream s;
    s << "[" << r.min.x << "," << r.min.y << " .. " << r.max.x << "," << r.max.y << "]";
    return s.str();
}

// The drawn box a label belongs to: its parent's picture (a button, a plate).
const PixelRect* ButtonOf(const UIDrawItem& text, const std::vector<UIDrawItem>& items) {
    const Object* parent = text.source->Parent();
    if (!parent || !parent->GetComponent<UIPointerTarget>()) return nullptr;
    for (const UIDrawItem& item : items)
        if (item.kind == UIDrawKind::Image && item.source == parent) return &item.rect;
    return nullptr;
}

// Collects the layout faults of what is shown now, each once.
class LayoutCheck {
public:
    explicit LayoutCheck(Scene& scene) : scene(scene) {}

    void Check(const std::string& where) {
        const std::vector<UIDrawItem>& items = CollectUIDrawList(scene);
        const PixelRect screen{{0, 0}, scene.input.screenSize};
        std::vector<size_t> shown;
        for (size_t i = 0; i < items.size(); ++i) {
            const UIDrawItem& t = items[i];
            if (t.kind != UIDrawKind::Text || t.text.empty() || t.color.a < kShownAlpha) continue;
            if (Covered(items, i) || BehindAWindow(items, i, screen)) continue;
            shown.push_back(i);
            if (const UIDrawItem* over = PartlyHiddenBy(items, i))
                Add(where, Describe(t) + " is cut by " + over->source->Path() + " drawn over it");
            if (!t.fits) Add(where, Describe(t) + " fits its box only below its minimum size");
            if (!Inside(t.extent, t.rect))
                Add(where,
                    Describe(t) + " leaves its box: " + Pixels(t.extent) + " in " + Pixels(t.rect));
            if (!Inside(t.extent, screen))
                Add(where, Describe(t) + " leaves the screen: " + Pixels(t.extent));
            if (const PixelRect* button = ButtonOf(t, items); button && !Inside(t.extent, *button))
                Add(where, Describe(t) + " leaves its button: " + Pixels(t.extent) + " in " +
                               Pixels(*button));
        }
        for (size_t a = 0; a < shown.size(); ++a)
            for (size_t b = a + 1; b < shown.size(); ++b) {
                const UIDrawItem& x = items[shown[a]];
                const UIDrawItem& y = items[shown[b]];
                if (UICanvasOf(*x.source) == UICanvasOf(*y.source) && Overlap(x.extent, y.extent))
                    Add(where, Describe(x) + " overlaps " + Describe(y));
            }
    }

    std::string Report() const {
        std::string out;
        for (auto& [fault, where] : faults)
            out += "  " + fault + " (" + where + ")\n";
        return out;
    }
    bool Clean() const { return faults.empty(); }

private:
    // Whether a nearly opaque picture drawn after the text hides all of it.
    static bool Covered(const std::vector<UIDrawItem>& items, size_t text) {
        for (size_t k = text + 1; k < items.size(); ++k)
            if (items[k].kind == UIDrawKind::Image && items[k].color.a >= kCoveringAlpha &&
                items[k].fillAmount >= 1 && Inside(items[text].extent, items[k].rect, 0))
                return true;
        return false;
    }
    // Whether a picture drawn later covers a large part of the screen: a
    // window's dimming, or an effect such as an explosion, shows over the text.
    static bool BehindAWindow(const std::vector<UIDrawItem>& items, size_t text,
                              const PixelRect& screen) {
        const float screenArea = screen.Size().x * screen.Size().y;
        for (size_t k = text + 1; k < items.size(); ++k) {
            const UIDrawItem& i = items[k];
            Vec2 size = i.rect.Size();
            if (i.kind == UIDrawKind::Image && i.color.a >= kDimmingAlpha &&
                size.x * size.y >= kWindowShare * screenArea)
                return true;
        }
        return false;
    }
    // A picture of the same canvas drawn after the text over a
    // part of it (a strip over the rank bar's digits, a badge over a label).
    static const UIDrawItem* PartlyHiddenBy(const std::vector<UIDrawItem>& items, size_t text) {
        const UIDrawItem& t = items[text];
        for (size_t k = text + 1; k < items.size(); ++k) {
            const UIDrawItem& i = items[k];
            if (i.source->Path().ends_with("/Explosion/Flash"))
                continue;  // meant to cover the bomb
            if (i.kind == UIDrawKind::Image && i.color.a >= kCuttingAlpha &&
                UICanvasOf(*i.source) == UICanvasOf(*t.source) && Overlap(i.rect, t.extent))
                return &i;
        }
        return nullptr;
    }
    void Add(const std::string& where, const std::string& fault) { faults.emplace(fault, where); }

    Scene& scene;
    std::map<std::string, std::string> faults;  // fault -> the first screen it was seen on
};

struct ScreenShape {
    const char* name;
    Vec2 size;
};
const ScreenShape kShapes[] = {
    {"1080x1920", {1080, 1920}},
    {"1080x2340 (19.5:9)", {1080, 2340}},
};

class ScreenLayoutTest : public testing::TestWithParam<ScreenShape> {
protected:
    // Plays through every screen of both games in `language`, checking the
    // layout every few frames, so that windows are seen while they show.
    std::string PlayEveryScreen(const std::string& language) {
        std::string stage;
        int frame = 0;
        LayoutCheck* checking = nullptr;
        test::BuiltInGame game(GetParam().size, [&] {
            if (++frame % 4 == 0 && checking) checking->Check(language + ", " + stage);
        });
        LayoutCheck check(game.scene);
        checking = &check;
        if (!game.loaded) return "not loaded";
        EXPECT_TRUE(game.scene.localization.SetCurrentLanguage(language)) << language;

        test::PlayEveryScreen(game, stage);
        checking = nullptr;
        return check.Report();
    }
};

TEST_P(ScreenLayoutTest, EveryTextFitsItsBoxInEveryLanguage) {
    test::BuiltInGame probe(GetParam().size);
    std::vector<std::string> languages = probe.scene.localization.Languages();
    ASSERT_GE(languages.size(), 3u);
    for (const std::string& language : languages) {
        std::string faults = PlayEveryScreen(language);
        EXPECT_TRUE(faults.empty()) << GetParam().name << ", " << language << ":\n" << faults;
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, ScreenLayoutTest, testing::ValuesIn(kShapes),
                         [](const testing::TestParamInfo<ScreenShape>& info) {
                             return info.param.size.y > 2000 ? std::string("Phone19x9")
                                                             : std::string("Reference");
                         });

}  // namespace
}  // namespace fb
