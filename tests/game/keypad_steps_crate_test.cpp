// The instruction-step rows of the keypad, clock, pressure meter and pull pin,
// a crate step listing them, and the crate prefab opening when its group is
// solved.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/physics/physics.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/step_rows_keypad.h"
#include "game/modules/clock_script.h"
#include "game/modules/crate_event.h"
#include "game/modules/keypad_script.h"
#include "game/modules/pressure_meter_module.h"
#include "game/modules/pull_module_script.h"
#include "gesture_modules_fixture.h"

namespace fb::test {
namespace {

// Places the real module prefabs but builds the step rows by hand, so that what a row ends up
// showing can be told apart from what it started with.
class KeypadStepsTest : public GestureModulesTest {
protected:
    // The component must sit on the prefab's root object, since only the placed object itself is
    // asked for it.
    template <class T>
    T& Module(const char* prefab) {
        auto* m = Place(prefab).GetComponent<T>();
        EXPECT_NE(m, nullptr) << prefab;
        return *m;
    }
    InstructionStepItem& Item(const std::string& name) {
        Object& o = scene.CreateObject(name);
        auto& item = o.AddComponent<InstructionStepItem>();
        item.image = &scene.CreateObject("Icon", &o).AddComponent<UIImage>();
        // Placeholder values: a setup that leaves the icon or the text alone leaves these behind,
        // which the tests can recognise.
        item.image->sprite = "template";
        Object& text = scene.CreateObject("Text", &o);
        // Off on purpose, so a row setup that switched the text on would be noticed.
        text.SetActive(false);
        item.styledText = &text.AddComponent<UIText>();
        item.styledText->text = "TEMPLATE";
        return item;
    }
};

TEST_F(KeypadStepsTest, EachKindWritesItsRow) {
    auto& keypad = Module<KeypadScript>("Keypad");
    auto& clock = Module<ClockScript>("Clock");
    auto& meter = Module<PressureMeterModule>("PressureMeter");
    auto& pin = Module<PullModuleScript>("PullPin");
    // Mixed case, to show that the row writes it in capitals while the module keeps its own
    // spelling.
    meter.pressureLabel = "Low";
    struct Row {
        ModuleClass* module;
        int hour;
        std::string text;
    };
    // Keypad and pin rows write no text, so the placeholder stays. The clock pads its hour and
    // adds minutes, turning 9 into "09:00", and the meter writes its label in capitals.
    const Row rows[] = {
        {&keypad, 0, "TEMPLATE"}, {&clock, 9, "09:00"},  {&clock, 12, "12:00"},
        {&meter, 0, "LOW"},       {&pin, 0, "TEMPLATE"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.module->Owner().name + " " + std::to_string(r.hour));
        // Set for each row, though only the clock rows show it; the zeros of the other kinds never
        // reach a text.
        clock.desiredHour = r.hour;
        InstructionStepItem& item = Item("Item");
        // True is also returned for the kinds that leave the text as it was.
        EXPECT_TRUE(SetupKeypadStepRow(item, *r.module));
        EXPECT_EQ(item.styledText->text, r.text);
        EXPECT_EQ(item.image->sprite, "template") << "icons are the shared part's";
        EXPECT_FALSE(item.styledText->Owner().ActiveSelf()) << "visibility is left alone";
    }
    EXPECT_EQ(HourText(7), "07:00");
    // Hours above 12 are not wrapped to a 12-hour clock.
    EXPECT_EQ(HourText(15), "15:00");
    EXPECT_EQ(meter.Label(), "Low") << "the label as configured";

    // A step of the game shows the meter's icon and how long it must be held
    // (its label names no zone a player could see, so the card leaves it out).
    Object& stepObject = scene.CreateObject("Step");
    auto& step = stepObject.AddComponent<InstructionUIHelper>();
    step.number = &scene.CreateObject("Number", &stepObject).AddComponent<UIText>();
    InstructionStepItem& item = Item("MeterItem");
    item.moduleType = ModuleType::PressureMeter;
    item.Owner().SetParent(&stepObject);
    step.itens = {Ref<InstructionStepItem>(&item)};
    step.SetupInfo(&meter, 0);
    EXPECT_TRUE(item.Owner().ActiveSelf());
    // The same meter that gave "LOW" when its row was set up directly gives the hold text through
    // SetupInfo, which also replaces the placeholder icon.
    EXPECT_EQ(item.styledText->text, "Hold - Instructions Step 3s");
    EXPECT_EQ(item.image->sprite, meter.instructionImage);
}

TEST_F(KeypadStepsTest, CratePrefabOpensOnlyWhenItsWholeGroupIsSolved) {
    auto& keypad = Module<KeypadScript>("Keypad");
    auto& meter = Module<PressureMeterModule>("PressureMeter");
    Object& crateObject = Place("Crate");
    // Moved before its screen point is taken below, so the rays aim at where the crate really
    // stands.
    crateObject.transform.localPosition = {3, 0, 0};
    Animator* crate = crateObject.GetComponent<Animator>();
    ASSERT_NE(crate, nullptr);
    ASSERT_NE(crateObject.GetComponent<ModuleSpecialEventHelper>(), nullptr);

    Object& eventObject = scene.CreateObject("CrateEvent");
    // The object is off while its module list and its call are filled in, so the event becomes
    // active only once both are complete.
    eventObject.SetActive(false);
    auto& event = eventObject.AddComponent<ModuleCompletionSpecialEvent>();
    event.modules = {Ref<ModuleClass>(&keypad), Ref<ModuleClass>(&meter)};
    // The crate is reached through its handle and a method name given as text, so that name has to
    // change together with the method.
    event.completionEvent.calls.push_back({crateObject.Handle(), "", "ActivateSpecialEvent"});
    eventObject.SetActive(true);

    // Closed, the lid stops a tap on what is inside.
    Vec2 inside = ScreenPoint(crateObject);
    EXPECT_TRUE(RaycastFromMainCamera(scene, inside).object->IsDescendantOf(crateObject));

    // One of the two modules is solved: a frame later there is still no trigger.
    keypad.CompletedModule();
    Frames(1);
    EXPECT_TRUE(crate->TriggersSent().empty());
    meter.CompletedModule();
    // Checked with no frame in between: the trigger is sent while the last module is completing.
    EXPECT_EQ(crate->TriggersSent(), std::vector<std::string>{"Crate_Open"});
    // One second at 60 frames a second, for the lid to finish its move and get out of the ray's
    // way.
    Frames(60);
    EXPECT_TRUE(crate->IsInState("Open"));
    RaycastHit hit = RaycastFromMainCamera(scene, inside);
    // Hitting nothing and hitting something outside the crate are both fine. The test for a miss
    // comes first because the object is read only after a hit.
    EXPECT_TRUE(!hit || !hit.object->IsDescendantOf(crateObject))
        << "open, the inside is reachable";
}

TEST_F(KeypadStepsTest, CrateStepHasOneRowPerModule) {
    auto& keypad = Module<KeypadScript>("Keypad");
    auto& meter = Module<PressureMeterModule>("PressureMeter");
    auto& pin = Module<PullModuleScript>("PullPin");
    // Neither this label nor the meter's "high" appears in the expected texts, which shows that
    // crate rows use the card's wording instead.
    keypad.label = "code";
    meter.pressureLabel = "high";

    Object& eventObject = scene.CreateObject("CrateEvent");
    auto& event = eventObject.AddComponent<ModuleCompletionSpecialEvent>();
    // The order here is the order of the rows, and the lists compared below rely on it.
    event.modules = {Ref<ModuleClass>(&keypad), Ref<ModuleClass>(&meter), Ref<ModuleClass>(&pin)};

    Object& stepObject = scene.CreateObject("CrateStep");
    auto& step = stepObject.AddComponent<InstructionUIHelper>();
    Object& list = scene.CreateObject("OpenCrate", &stepObject);
    // Starts off, so the last check shows that SetupOpenCrate turned the list on.
    list.SetActive(false);
    auto& openCrate = list.AddComponent<InstructionStepItemOpenCrate>();
    Object& rowObject = scene.CreateObject("Row", &list);
    auto& row = rowObject.AddComponent<InstructionStepItem>();
    row.image = &scene.CreateObject("Icon", &rowObject).AddComponent<UIImage>();
    row.styledText = &scene.CreateObject("Text", &rowObject).AddComponent<UIText>();
    // The list begins with this single row and must end with exactly three for three modules, so
    // the base row may not be left over as a fourth.
    openCrate.baseItem = &row;
    step.openCrate = &openCrate;

    step.SetupOpenCrate(event);
    ASSERT_EQ(list.ChildCount(), 3);
    std::vector<std::string> texts, icons;
    for (int i = 0; i < 3; ++i) {
        auto* item = list.Child(i)->GetComponent<InstructionStepItem>();
        texts.push_back(item->styledText->text);
        icons.push_back(item->image->sprite);
    }
    // Each row says what the module's own card says (no tables here: the terms).
    EXPECT_EQ(texts,
              (std::vector<std::string>{"Code - Instructions Step", "Hold - Instructions Step 3s",
                                        "Pull - Instructions Step"}));
    // Each icon comes from the module's own image, in the same order as the texts.
    EXPECT_EQ(icons, (std::vector<std::string>{keypad.instructionImage, meter.instructionImage,
                                               pin.instructionImage}));
    EXPECT_TRUE(list.ActiveSelf());
}

}  // namespace
}  // namespace fb::test
