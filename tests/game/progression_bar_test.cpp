// The rank bar's marks and level numbers, on a bar loaded from content.
#include <string>
#include <vector>

#include "../engine/scene_fixture.h"
#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/ui/graphic.h"
#include "game/screens/progression_bar.h"

namespace fb::test {
namespace {

// Filled() tells an untouched mark by this sprite name, so the two must stay the same.
const ContentFile kMark{"prefabs/Mark.json", R"({"prefab": {
    "name": "Mark", "components": [{"type": "UIImage", "sprite": "mark-empty"}]}})"};

// The bar finds its parts by path from the scene root and its icon by prefab name, so renaming an
// object here means changing the matching field too.
const ContentFile kHud{"scenes/Hud.json", R"({"scene": "Hud", "objects": [
    {"name": "RankBar",
     "components": [{"type": "Slider"},
                    {"type": "ProgressionBarUIHelper", "segmentsParent": "RankBar/Marks",
                     "currentLevelText": "RankBar/Current", "nextLevelText": "RankBar/Next",
                     "segmentIcon": "prefab:Mark", "progressionColor": "#ff8000",
                     "casualHUD": false, "barFilledSprite": "mark-full"}],
     "children": [{"name": "Marks"},
                  {"name": "Current", "components": [{"type": "UIText"}]},
                  {"name": "Next", "components": [{"type": "UIText"}]}]}]})"};

// The value of progressionColor "#ff8000" as floats: ff gives 1, 80 gives 128/255, 00 gives 0, and
// alpha is 1. Filled() compares with ==, so a rounded 0.5 for green would not match.
const Color kFilled{1, 128 / 255.0f, 0, 1};

class ProgressionBarTest : public SceneTest {
protected:
    // A failed load leaves bar null and is only recorded here, which is why each test starts with
    // ASSERT_TRUE(bar).
    ProgressionBarTest() {
        LoadResult result = LoadContent(scene, AllTypes(), {kMark, kHud});
        EXPECT_TRUE(result.ok) << result.problem.Message();
        Object* object = scene.Find("RankBar");
        bar = object ? object->GetComponent<ProgressionBarUIHelper>() : nullptr;
        if (!bar) ADD_FAILURE() << "no rank bar";
    }

    // The images of the marks still standing, in order.
    std::vector<UIImage*> Marks() const {
        std::vector<UIImage*> out;
        // A destroyed child stays in the list until the frame ends, so it is skipped to keep the
        // indices those of the new set.
        for (auto& child : bar->segmentsParent->Children())
            if (!child->IsBeingDestroyed()) out.push_back(child->GetComponent<UIImage>());
        return out;
    }
    // Index of each filled mark.
    std::vector<int> Filled() const {
        std::vector<int> out;
        const auto marks = Marks();
        for (size_t i = 0; i < marks.size(); ++i) {
            // Both sprite and color must have changed. A mark with the filled sprite but another
            // color falls to the else branch and fails there.
            if (marks[i]->sprite == "mark-full" && marks[i]->color == kFilled)
                out.push_back(static_cast<int>(i));
            else
                EXPECT_EQ(marks[i]->sprite, "mark-empty") << "mark " << i;
        }
        return out;
    }

    ProgressionBarUIHelper* bar = nullptr;
};

// Marks number bombs - 1, or bombs with casualHUD, and never fall below zero. The texts show rank
// + 1 and rank + 2, so rank 5 reads "6" and "7".
TEST_F(ProgressionBarTest, OneMarkPerBombButTheLastUnlessCasual) {
    struct Case {
        int bombs, rank;
        bool casualHUD;
        int marks;
        const char *current, *next;
    };
    ASSERT_TRUE(bar);
    for (Case c : {Case{4, 0, false, 3, "1", "2"}, Case{4, 0, true, 4, "1", "2"},
                   Case{1, 5, false, 0, "6", "7"}, Case{1, 5, true, 1, "6", "7"},
                   Case{0, 9, false, 0, "10", "11"}}) {
        SCOPED_TRACE(std::to_string(c.bombs) + (c.casualHUD ? " bombs, casual" : " bombs"));
        // Set before the setup call, since it decides how many marks that call makes.
        bar->casualHUD = c.casualHUD;
        bar->SetupRankBar(c.bombs, c.rank);
        scene.Step(1.0f / 60);  // the old marks go at the end of the frame
        // This count ignores casualHUD and is not clamped: 0 bombs give -1 although no marks are
        // made.
        EXPECT_EQ(bar->numberOfSegments, c.bombs - 1);
        EXPECT_EQ(bar->segmentsParent->ChildCount(), c.marks);
        EXPECT_EQ(static_cast<int>(Marks().size()), c.marks);
        for (UIImage* mark : Marks())
            ASSERT_NE(mark, nullptr) << "a mark is a copy of the icon";
        EXPECT_EQ(bar->currentLevelText->text, c.current);
        EXPECT_EQ(bar->nextLevelText->text, c.next);
    }
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

TEST_F(ProgressionBarTest, SetupTwiceInOneFrameKeepsOnlyTheSecondSet) {
    ASSERT_TRUE(bar);
    // Six bombs make five marks and three make two, so a leftover from the first set would show in
    // the counts below.
    bar->SetupRankBar(6, 0);
    bar->SetSegmentColor(1);
    bar->SetupRankBar(3, 1);
    // Marks being replaced no longer count, even before the frame ends.
    bar->SetSegmentColor(2);
    // Progress 2 fills index 1 of the new pair; the fill made on the first set is gone with it.
    EXPECT_EQ(Filled(), std::vector<int>{1});
    scene.Step(1.0f / 60);
    EXPECT_EQ(bar->segmentsParent->ChildCount(), 2);
    EXPECT_EQ(Filled(), std::vector<int>{1});
}

// Progress counts from 1, so progress 3 fills index 2 alone, not the marks before it. Past the
// last mark nothing happens, quietly; progress 0 fills nothing and logs one error.
TEST_F(ProgressionBarTest, SetSegmentColorFillsTheMarkOfThatBomb) {
    struct Case {
        bool casualHUD;
        int progress;
        std::vector<int> filled;
        bool error;
    };
    ASSERT_TRUE(bar);
    // A package of 4 bombs: 3 marks, or 4 with casualHUD.
    for (const Case& c :
         {Case{false, 1, {0}, false}, Case{false, 3, {2}, false}, Case{false, 4, {}, false},
          Case{true, 4, {3}, false}, Case{true, 9, {}, false}, Case{false, 0, {}, true}}) {
        SCOPED_TRACE("progress " + std::to_string(c.progress) + (c.casualHUD ? ", casual" : ""));
        // Cleared so that the error count below belongs to this case only.
        scene.log.entries.clear();
        bar->casualHUD = c.casualHUD;
        bar->SetupRankBar(4, 0);
        scene.Step(1.0f / 60);
        bar->SetSegmentColor(c.progress);
        EXPECT_EQ(Filled(), c.filled);
        EXPECT_EQ(scene.log.Count(LogLevel::Error), c.error ? 1 : 0);
    }
    // Filled marks stay filled until the bar is set up again.
    bar->SetSegmentColor(1);
    // The last case left three empty marks, so these two calls account for both filled ones.
    bar->SetSegmentColor(2);
    EXPECT_EQ(Filled(), (std::vector<int>{0, 1}));
}

}  // namespace
}  // namespace fb::test
