// What a card and its module tell a player beyond the kind of module: the
// numbered marks of look-alike modules, and the taps still needed, on the
// module's lamps and on its card's pips, as the player taps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/render/mesh_renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/graphic.h"
#include "game/instructions/card_badges.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/lookalike_marks.h"
#include "game/modules/button_module_script.h"
#include "game/modules/module_class.h"
#include "game/modules/module_mark.h"
#include "game/modules/tap_lamps.h"
#include "game/modules/toggle_switch_module_script.h"
#include "game/modules/wire_script.h"
#include "module_fixture.h"

namespace fb::test {
namespace {

// Builds live module copies from the loaded prefabs and compares what a player would see with
// expected values in case tables. One test passes groups of copies to the marking function and
// reads back each module's mark and its tag; the other puts one module at a time on a hand-built
// card, taps it until done and checks counters, lamps and pips after each frame. Both get their
// copies from the same helper, which relies on the constructor having loaded the prefabs.
class CardMarksTest : public ModuleTest {
protected:
    CardMarksTest() {
        // Copy looks prefabs up by name, so a prefab added to a case table below must be added
        // here too.
        LoadBuiltIn(scene, {"KeyButton", "Switch", "Wire", "Button", "HoldButton", "CoveredButton",
                            "CoveredTapButton", "Fuse", "RemovablePart", "Clock"});
        game = &ControllerInPlay(scene);
    }
    // The instance is static and outlives the fixture; without the reset it would still refer to
    // this scene's controller when the next test starts.
    ~CardMarksTest() override { BombGameManager::instance = {}; }

    // A live copy of a module prefab, with `configure` applied to its module.
    ModuleClass& Copy(const std::string& prefab,
                      const std::function<void(ModuleClass&)>& configure = {}) {
        Object* original = scene.FindPrefab(prefab);
        EXPECT_NE(original, nullptr) << prefab;
        Object* copy = scene.Instantiate(*original);
        ModuleClass* module = copy->GetComponent<ModuleClass>();
        // An empty std::function tests false, so a case with {} keeps the prefab's own settings.
        if (configure) configure(*module);
        return *module;
    }

    BombGameManager* game = nullptr;
};

// The setter captures by value, so it can be stored in a table and run later. The cast is to a
// reference and throws on a module of another class, so a wrong pairing cannot pass silently.
std::function<void(ModuleClass&)> Label(const std::string& label, bool toggle = false) {
    return [=](ModuleClass& m) {
        dynamic_cast<ToggleSwitchModuleScript&>(m).switchLabel = label;
        if (toggle) m.moduleType = ModuleType::Toggle;
    };
}

std::function<void(ModuleClass&)> Colour(const char* name) {
    return [=](ModuleClass& m) { dynamic_cast<WireScript&>(m).color = FindWireColor(name)->color; };
}

TEST_F(CardMarksTest, ModulesThatLookAlikeAreNumberedOnTheModuleAndNoOthers) {
    struct Part {
        std::string prefab;
        std::function<void(ModuleClass&)> configure;
        std::string mark;
    };
    // Each inner list is one group, marked in list order; an empty mark means no tag is expected.
    // Numbers count within a set of look-alikes: in the fifth group the red wires get 1 and 2,
    // although a key button stands between them. "A " and "a" count as the same label.
    const std::vector<std::vector<Part>> cases = {
        {{"KeyButton", {}, "1"}, {"KeyButton", {}, "2"}},
        {{"Switch", Label("A "), ""}, {"Switch", Label("B "), ""}},
        // A toggle and a switch look the same on the bomb.
        {{"Switch", Label("A "), "1"}, {"Switch", Label("a", true), "2"}},
        {{"Wire", Colour("red"), ""}, {"Wire", Colour("blue"), ""}},
        {{"Wire", Colour("red"), "1"}, {"KeyButton", {}, ""}, {"Wire", Colour("red"), "2"}},
        // Two clocks tell no hour on their faces: the card's hour alone is no help.
        {{"Clock", {}, "1"}, {"Clock", {}, "2"}},
        // A press button and a hold button of one colour show different cards.
        {{"Button", {}, ""},
         {"HoldButton",
          [](ModuleClass& m) {
              dynamic_cast<ButtonModuleScript&>(m).imageColor = FindWireColor("red")->color;
          },
          ""}},
    };
    for (size_t c = 0; c < cases.size(); ++c) {
        SCOPED_TRACE("case " + std::to_string(c));
        // Copies from earlier cases stay in the scene, so the marks must depend on the list passed
        // in: the fifth group starts again at 1 although the fourth left a red wire behind.
        std::vector<Ref<ModuleClass>> modules;
        for (const Part& p : cases[c])
            modules.emplace_back(&Copy(p.prefab, p.configure));
        MarkLookalikeModules(modules);
        for (size_t i = 0; i < modules.size(); ++i) {
            EXPECT_EQ(ModuleMark::Of(*modules[i]), cases[c][i].mark) << cases[c][i].prefab;
            Object* tag = modules[i]->Owner().FindChild("Mark");
            // Checks both directions: a missing tag fails, and so does a tag on a module that
            // should have none.
            ASSERT_EQ(tag != nullptr, !cases[c][i].mark.empty());
            if (tag) {
                EXPECT_EQ(tag->GetComponentInChildren<TextMesh>()->text, cases[c][i].mark);
            }
        }
    }
}

TEST_F(CardMarksTest, TapsStillNeededCountDownOnTheLampsAndTheCard) {
    struct Case {
        std::string prefab;
        int inAll;
    };
    const Case cases[] = {
        {"Button", 2}, {"KeyButton", 2},     {"CoveredButton", 2}, {"CoveredTapButton", 2},
        {"Fuse", 2},   {"RemovablePart", 3}, {"Switch", 1}};
    Object& cardObject = scene.CreateObject("Card");
    auto& item = cardObject.AddComponent<InstructionStepItem>();
    item.image = &Child(cardObject, "Icon").AddComponent<UIImage>();
    auto& badges = Child(cardObject, "Badges").AddComponent<CardBadges>();
    Object& pips = Child(cardObject, "Pips");
    // Four pips are more than the largest count of three, so hiding the surplus is tested as well.
    // The card is reused by all cases, so the switch, coming after a part with three pips, must
    // turn them all off.
    for (int i = 0; i < 4; ++i)
        badges.pips.emplace_back(&Child(pips, "Pip" + std::to_string(i)).AddComponent<UIImage>());
    item.badges = &badges;

    for (const Case& c : cases) {
        SCOPED_TRACE(c.prefab);
        ModuleClass& module = Copy(c.prefab);
        // No controller hands out turns to this copy, so it is made active by hand before it is
        // tapped.
        module.moduleActive = true;
        item.modules = {Ref<ModuleClass>(&module)};
        PresentCard(item);
        auto* lamps = module.Owner().GetComponent<TapLamps>();
        EXPECT_EQ(lamps != nullptr, c.inAll > 1) << "lamps only where taps need counting";
        // Runs one pass more than there are taps: with inAll 2 it checks 2, 1 and 0 still needed
        // and taps after the first two.
        for (int still = c.inAll; still >= 0; --still) {
            Frames(1);
            EXPECT_EQ(module.TapsInAll(), c.inAll);
            EXPECT_EQ(module.TapsStillNeeded(), still);
            // A module done in one tap shows no count at all, so both its pips and its lit pips
            // must be 0.
            const int shown = c.inAll > 1 ? c.inAll : 0;
            int pipsShown = 0, pipsLit = 0;
            for (auto& pip : badges.pips) {
                pipsShown += pip->Owner().ActiveSelf();
                // A hidden pip may keep its lit colour, so it counts as lit only while active.
                pipsLit += pip->Owner().ActiveSelf() && pip->color == badges.pipLit;
            }
            EXPECT_EQ(pipsShown, shown);
            EXPECT_EQ(pipsLit, shown ? still : 0);
            if (lamps) {
                int lampsShown = 0, lampsLit = 0;
                for (auto& lamp : lamps->lamps) {
                    lampsShown += lamp->Enabled();
                    lampsLit += lamp->Enabled() && lamp->GetColor() == lamps->litColor;
                }
                EXPECT_EQ(lampsShown, shown);
                EXPECT_EQ(lampsLit, still);
            }
            if (still > 0) module.Interact(&module.Owner());
        }
        EXPECT_TRUE(module.IsCompleted());
        // Removed before the next case; the card refers to this module until its list is replaced.
        scene.Destroy(&module.Owner());
    }
}

}  // namespace
}  // namespace fb::test
