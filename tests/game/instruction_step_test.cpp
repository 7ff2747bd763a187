/*
 * Builds instruction steps from two template prefabs and checks what a player would read on them:
 * number, icon, label, markers and crate rows. The fixture makes the templates once per test, and
 * the tests work on copies, filled by SetupInfo for a single module or by SetupOpenCrate for a
 * crate event. AddInfo extends the item that SetupInfo chose, so it depends on that call coming
 * first. Step numbers come from a counter shared by all steps, which has to be reset before
 * numbers are compared.
 */
#include <ostream>
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "engine/ui/graphic.h"
#include "game/instructions/instruction_step.h"
#include "game/modules/crate_event.h"
#include "game/modules/module_class.h"

namespace fb::test {
namespace {

// An item object with an icon and a text label below it, as step templates carry.
InstructionStepItem& MakeItem(Scene& scene, Object& parent, ModuleType kind,
                              const std::string& name) {
    Object& o = scene.CreateObject(name, &parent);
    auto& item = o.AddComponent<InstructionStepItem>();
    item.moduleType = kind;
    item.image = scene.CreateObject("Icon", &o).AddComponent<UIImage>();
    // The sprite is derived from the item's name, so the Wire item carries "Wire-icon". That tells
    // an icon kept from the template apart from one taken over from a module.
    item.image->sprite = name + "-icon";
    Object& text = scene.CreateObject("Text", &o);
    item.styledText = text.AddComponent<UIText>();
    // Starts hidden, so a label found active later was switched on by the code under test.
    text.SetActive(false);
    return item;
}

class InstructionStepTest : public SceneTest {
protected:
    InstructionStepTest() {
        // Normal step template: a number and one item per kind used below.
        Object& t = scene.CreatePrefab("Step");
        auto& step = t.AddComponent<InstructionUIHelper>();
        step.number = scene.CreateObject("Number", &t).AddComponent<UIText>();
        // The order counts: itens[0] is the Wire item, which one test activates by index. There is
        // no Keypad item, and the case table relies on that gap.
        for (ModuleType kind : {ModuleType::Wire, ModuleType::Switch, ModuleType::Toggle,
                                ModuleType::Button, ModuleType::Screws})
            step.itens.push_back(MakeItem(scene, t, kind, std::string(EnumName(kind))));
        stepTemplate = &t;

        // Crate step template: its crate list with an empty base row.
        Object& c = scene.CreatePrefab("CrateStep");
        auto& crate = c.AddComponent<InstructionUIHelper>();
        Object& list = scene.CreateObject("Crate", &c);
        // Off in the template, so that the crate test can see SetupOpenCrate switch it on.
        list.SetActive(false);
        crate.openCrate = list.AddComponent<InstructionStepItemOpenCrate>();
        crate.openCrate->baseItem = MakeItem(scene, list, ModuleType::None, "Row");
        crateTemplate = &c;

        // The counter belongs to the class, not to a step, so without this the first number would
        // depend on the tests run before in the same process.
        InstructionUIHelper::ResetInstructionsCounter();
    }

    // A null `from` means the normal template. The prefab's root object must carry the
    // InstructionUIHelper, as the lookup result is dereferenced unchecked.
    InstructionUIHelper& NewStep(Object* from = nullptr) {
        Object* o = scene.Instantiate(from ? *from : *stepTemplate, &scene.CreateObject("List"));
        return *o->GetComponent<InstructionUIHelper>();
    }
    ModuleClass& NewModule(ModuleType kind, const std::string& label, const std::string& icon,
                           bool groupInfo = false) {
        auto& m = scene.CreateObject(label).AddComponent<ModuleClass>();
        m.moduleType = kind;
        m.label = label;
        m.instructionImage = icon;
        m.groupInfo = groupInfo;
        return m;
    }
    // Kinds of the items that are shown.
    static std::vector<ModuleType> Shown(const InstructionUIHelper& step) {
        std::vector<ModuleType> out;
        // The result follows template order, and an item counts by its own object's flag, whatever
        // the state of its parents.
        for (auto& item : step.itens)
            if (item->Owner().ActiveSelf()) out.push_back(item->moduleType);
        return out;
    }

    Object* stepTemplate = nullptr;
    Object* crateTemplate = nullptr;
};

TEST_F(InstructionStepTest, StepsAreNumberedByObjectsMadeSinceTheReset) {
    InstructionUIHelper& a = NewStep();
    a.SetupInfo(nullptr, 0);
    NewStep(crateTemplate);  // counts, but writes no number
    InstructionUIHelper& b = NewStep();
    // Place 1 went to the crate step, so place 2 shows "3" and place 3 shows "4".
    b.SetupInfo(nullptr, 2);
    InstructionUIHelper& c = NewStep();
    c.SetupInfo(nullptr, 3);
    EXPECT_EQ(a.number->text, "1");
    EXPECT_EQ(b.number->text, "3");
    EXPECT_EQ(c.number->text, "4");

    // Numbering restarts at 1 even though the four earlier steps still exist in the scene.
    InstructionUIHelper::ResetInstructionsCounter();
    std::vector<std::string> numbers;
    for (int i = 0; i < 3; ++i) {
        InstructionUIHelper& s = NewStep();
        s.SetupInfo(nullptr, i);
        numbers.push_back(s.number->text);
    }
    EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3"}));
}

TEST_F(InstructionStepTest, SetupInfoShowsOnlyTheItemOfTheModuleKind) {
    struct Case {
        ModuleType kind;
        std::vector<ModuleType> shown;
        std::string icon;  // of the shown item
    };
    // Screws expects nothing although the template has such an item: that one appears for a
    // missing module, not for a module of its kind.
    const Case cases[] = {
        {ModuleType::Switch, {ModuleType::Switch}, "module-icon"},
        {ModuleType::Button, {ModuleType::Button}, "module-icon"},
        {ModuleType::Wire, {ModuleType::Wire}, "Wire-icon"},  // keeps the template's icon
        {ModuleType::Keypad, {}, ""},  // no item of that kind: the number alone
        {ModuleType::None, {}, ""},
        {ModuleType::Screws, {}, ""},
        {static_cast<ModuleType>(3), {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        InstructionUIHelper& step = NewStep();
        // Every module brings the same icon, so "Wire-icon" in the Wire case proves that the
        // module's icon was not copied.
        step.SetupInfo(&NewModule(c.kind, "m", "module-icon"), 0);
        EXPECT_EQ(Shown(step), c.shown);
        EXPECT_FALSE(step.number->text.empty());
        if (!c.shown.empty()) {
            // An assertion rather than an expectation, because the lines below dereference
            // currentItem.
            ASSERT_TRUE(step.currentItem);
            EXPECT_EQ(step.currentItem->moduleType, c.kind);
            EXPECT_EQ(step.currentItem->image->sprite, c.icon);
        }
    }
}

TEST_F(InstructionStepTest, MissingModuleShowsTheScrewsItem) {
    InstructionUIHelper& step = NewStep();
    // Turned on by hand so that SetupInfo has something to hide; otherwise Shown would give Wire
    // as well as Screws.
    step.itens[0]->Owner().SetActive(true);
    step.SetupInfo(nullptr, 0);
    EXPECT_EQ(Shown(step), std::vector<ModuleType>{ModuleType::Screws});
    EXPECT_EQ(step.currentItem->moduleType, ModuleType::Screws);
    EXPECT_EQ(step.currentItem->image->sprite, "Screws-icon");
}

TEST_F(InstructionStepTest, AppendTextUpperCasesAndShowsTheLabelOnlyWhenNotEmpty) {
    InstructionStepItem& item =
        MakeItem(scene, scene.CreateObject("Step"), ModuleType::Switch, "i");
    Object& label = item.styledText->Owner();
    item.AppendText("");
    EXPECT_FALSE(label.ActiveSelf());
    item.AppendText("left");
    // Pieces are joined without a separator: "left" and "Right" become "LEFTRIGHT".
    item.AppendText("Right");
    EXPECT_EQ(item.styledText->text, "LEFTRIGHT");
    EXPECT_TRUE(label.ActiveSelf());
    item.ClearText();
    EXPECT_EQ(item.styledText->text, "");
    EXPECT_FALSE(label.ActiveSelf());
}

TEST_F(InstructionStepTest, AddInfoAppendsOnlyToGroupedSwitchItems) {
    struct Case {
        ModuleType kind;
        bool groupInfo;
        std::string text;
    };
    // Both conditions are needed, a Switch or Toggle kind and groupInfo. Only the added piece is
    // upper-cased, so "left" plus "right" reads "leftRIGHT".
    const Case cases[] = {
        {ModuleType::Switch, true, "leftRIGHT"},
        {ModuleType::Toggle, true, "leftRIGHT"},
        {ModuleType::Switch, false, "left"},
        {ModuleType::Wire, true, "left"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.kind));
        InstructionUIHelper& step = NewStep();
        step.SetupInfo(&NewModule(c.kind, "m", "icon"), 0);
        // Set on the item after SetupInfo, since AddInfo is tested against the item's flag; the
        // module itself was made with false.
        step.currentItem->groupInfo = c.groupInfo;
        step.currentItem->styledText->text = "left";  // as a switch's first label is written
        step.AddInfo("right");
        EXPECT_EQ(step.currentItem->styledText->text, c.text);
    }
    InstructionUIHelper& empty = NewStep();
    empty.AddInfo("right");  // nothing chosen yet: nothing to append to
    EXPECT_FALSE(empty.currentItem);
}

TEST_F(InstructionStepTest, MarkersAreIndependentAndTheCheckMarkIsOptional) {
    InstructionUIHelper& step = NewStep();
    step.currentStepElement = scene.CreateObject("Current");
    step.hideElement = scene.CreateObject("Cover");
    // Covered steps start uncovered here, so the check after Hide cannot pass by itself.
    step.hideElement->SetActive(false);
    step.Hide();
    step.SetAsCurrent();
    EXPECT_TRUE(step.hideElement->ActiveSelf());
    EXPECT_TRUE(step.currentStepElement->ActiveSelf());
    // Must still clear the current marker, and without logging an error, which the count at the
    // end of the test confirms.
    step.ShowCheckMark();  // no check mark configured
    EXPECT_FALSE(step.currentStepElement->ActiveSelf());
    step.Unhide();
    EXPECT_FALSE(step.hideElement->ActiveSelf());

    step.checkMark = scene.CreateObject("Check");
    step.checkMark->SetActive(false);
    step.ShowCheckMark();
    EXPECT_TRUE(step.checkMark->ActiveSelf());
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

// The rows of a crate step: its crate list's items in order, without the list.
std::vector<InstructionStepItem*> Rows(const InstructionUIHelper& step) {
    auto rows = step.openCrate->Owner().GetComponentsInChildren<InstructionStepItem>();
    // The list component is itself an InstructionStepItem on the object where the search starts,
    // so it would otherwise count as a row.
    std::erase(rows, step.openCrate.Get());
    return rows;
}

struct Row {
    ModuleType kind;
    std::string text, icon;
    bool operator==(const Row&) const = default;
};
// Lets gtest print readable rows when a comparison fails; it has to stay in Row's namespace to be
// found.
std::ostream& operator<<(std::ostream& os, const Row& r) {
    return os << EnumName(r.kind) << " \"" << r.text << "\" " << r.icon;
}
// Every item needs a label and an icon here. The fixture gives the list component neither, so Rows
// must have removed it first.
std::vector<Row> Summary(const std::vector<InstructionStepItem*>& rows) {
    std::vector<Row> out;
    for (auto* r : rows)
        out.push_back({r->moduleType, r->styledText->text, r->image->sprite});
    return out;
}

TEST_F(InstructionStepTest, CrateStepHasARowPerModuleOrGroup) {
    struct Module {
        ModuleType kind;
        std::string label, icon;
        bool groupInfo;
    };
    struct Case {
        std::vector<Module> modules;
        std::vector<Row> rows;
    };
    using M = ModuleType;
    // In the first case b joins a's row though its own flag is false, the row keeps the leader's
    // icon, and the wire ends the run. Wire rows ignore the labels c, x and y but do take the
    // module's icon, unlike a Wire item in a normal step.
    const Case cases[] = {
        // A run of switches led by one with groupInfo collapses into one row,
        // which names them in order; a row says what the module's card says.
        {{{M::Switch, "a", "switchA", true},
          {M::Switch, "b", "switchB", false},
          {M::Wire, "c", "wire", false}},
         {{M::Switch, "A > B", "switchA"}, {M::Wire, "Cut - Instructions Step", "wire"}}},
        // Without groupInfo, modules of one kind keep a row each.
        {{{M::Wire, "x", "wireX", false}, {M::Wire, "y", "wireY", false}},
         {{M::Wire, "Cut - Instructions Step", "wireX"},
          {M::Wire, "Cut - Instructions Step", "wireY"}}},
    };
    for (const Case& c : cases) {
        auto& event = scene.CreateObject("Crate").AddComponent<ModuleCompletionSpecialEvent>();
        // The order of the event's modules is the order of the expected rows.
        for (const Module& m : c.modules)
            event.modules.push_back(NewModule(m.kind, m.label, m.icon, m.groupInfo));
        InstructionUIHelper& step = NewStep(crateTemplate);
        step.SetupOpenCrate(event);
        EXPECT_EQ(Summary(Rows(step)), c.rows);
        for (auto* row : Rows(step))
            EXPECT_TRUE(row->styledText->Owner().ActiveSelf());
        EXPECT_TRUE(step.openCrate->Owner().ActiveSelf());
        EXPECT_TRUE(event.usedInstructions);

        // A repeated call must leave the rows alone; adding them again would give four instead of
        // two in each case.
        step.SetupOpenCrate(event);  // the event's step is built already
        EXPECT_EQ(Summary(Rows(step)), c.rows);
    }
}

}  // namespace
}  // namespace fb::test
