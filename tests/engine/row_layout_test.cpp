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

}  // namespace
}  // namespace fb::test
