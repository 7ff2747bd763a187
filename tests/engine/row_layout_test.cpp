// A row layout places active children along x, and a child's local position
// moves its rectangle on screen, in reference units.
#include "engine/ui/row_layout.h"

#include "engine/ui/canvas.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

TEST_F(SceneTest, RowLayoutPlacesActiveChildrenAndTheirRectanglesFollow) {
    scene.input.screenSize = {540, 960};  // canvas scale 0.5
    Object& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    Object& row = scene.CreateObject("Row", &canvas);
    row.AddComponent<UIRect>();
    std::vector<Object*> steps;
    for (const char* name : {"A", "Hidden", "B"}) {
        Object& s = scene.CreateObject(name, &row);
        s.AddComponent<UIRect>().sizeDelta = {80, 80};
        steps.push_back(&s);
    }
    steps[1]->SetActive(false);
    auto& layout = row.AddComponent<UIRowLayout>();
    layout.spacing = 100;
    layout.start = 10;
    Frames(1);
    EXPECT_FLOAT_EQ(steps[0]->transform.localPosition.x, 10);
    EXPECT_FLOAT_EQ(steps[2]->transform.localPosition.x, 110) << "inactive children take no place";
    float a = steps[0]->GetComponent<UIRect>()->ScreenRect()->min.x;
    float b = steps[2]->GetComponent<UIRect>()->ScreenRect()->min.x;
    EXPECT_FLOAT_EQ(b - a, 100 * 0.5f);

    // A column: the same along y, x left alone.
    layout.vertical = true;
    layout.spacing = -60;
    layout.start = 0;
    Frames(1);
    EXPECT_FLOAT_EQ(steps[0]->transform.localPosition.y, 0);
    EXPECT_FLOAT_EQ(steps[2]->transform.localPosition.y, -60);
    EXPECT_FLOAT_EQ(steps[2]->transform.localPosition.x, 110);
}

// Children of different widths: each advances by its own width plus the gap; a
// centred row that passes its wrap length goes on in a second line, and the
// lines are centred both along and across.
TEST_F(SceneTest, RowLayoutWrapsChildrenOfTheirOwnWidthsIntoCentredLines) {
    Object& row = scene.CreateObject("Row");
    std::vector<Object*> cards;
    for (float width : {100.f, 200.f, 100.f, 100.f}) {
        Object& card = scene.CreateObject("Card", &row);
        card.AddComponent<UIRect>().sizeDelta = {width, 50};
        cards.push_back(&card);
    }
    auto& layout = row.AddComponent<UIRowLayout>();
    layout.gap = 10;
    layout.centered = true;
    layout.wrapLength = 430;  // the first three reach 420, the fourth would pass
    layout.lineSpacing = -60;
    Frames(1);
    const float x[] = {-210, -100, 110, -50};
    const float y[] = {30, 30, 30, -30};
    for (size_t i = 0; i < cards.size(); ++i) {
        EXPECT_FLOAT_EQ(cards[i]->transform.localPosition.x, x[i]) << i;
        EXPECT_FLOAT_EQ(cards[i]->transform.localPosition.y, y[i]) << i;
    }

    // Short enough again: one line, centred on the row.
    cards[1]->SetActive(false);
    Frames(1);
    EXPECT_FLOAT_EQ(cards[0]->transform.localPosition.x, -160);
    EXPECT_FLOAT_EQ(cards[3]->transform.localPosition.x, 60);
    EXPECT_FLOAT_EQ(cards[3]->transform.localPosition.y, 0);
}

}  // namespace
}  // namespace fb::test
