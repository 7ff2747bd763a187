/*
 * Checks the UI layer on a live scene: how rectangles resolve to pixels, which object a pointer
 * event reaches, how buttons and sliders react, and what the draw list holds. Most tests build
 * canvases and widgets with the fixture's helpers, put touches or mouse state into the scene's
 * input, step a frame and compare the outcome. Handlers and listeners report through one shared
 * journal, whose order is the order of the calls. Expected pixels follow from a 540 x 960 screen,
 * where a unit is half a pixel, unless a test sets another size.
 */
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/draw_list.h"
#include "engine/ui/graphic.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_events.h"
#include "scene_fixture.h"

namespace fb::test {
namespace {

// Kept at file scope because the scene creates the components and they have no link to the test.
// It outlives each test, so the fixture has to empty it.
std::vector<std::string> journal;

// Writes the pointer events it gets into the journal.
class PointerProbe : public UIPointerTarget {
    FB_COMPONENT(PointerProbe, UIPointerTarget)
public:
    void OnPointerDown(const PointerEventData& e) override { Note("down", e); }
    void OnPointerDrag(const PointerEventData& e) override { Note("drag", e); }
    void OnPointerUp(const PointerEventData& e) override { Note("up", e); }
    void OnPointerClick(const PointerEventData& e) override { Note("click", e); }

private:
    // An entry reads object, event, pointer: "A.down#0" is finger 0 pressing on A. The mouse shows
    // up as pointer -1.
    void Note(const char* what, const PointerEventData& e) {
        journal.push_back(Owner().name + "." + what + "#" + std::to_string(e.pointerId));
    }
};
FB_DEFINE_COMPONENT(PointerProbe)

// A target for content-configured button listeners.
class Counter : public Component {
    FB_COMPONENT(Counter, Component)
public:
    // Registers Bump under the name that listener entries in content use, which is how a JSON call
    // finds it.
    static void Describe(Describer<Counter>& d) { d.Operation("Bump", &Counter::Bump); }
    void Bump() { journal.push_back(Owner().name + ".Bump"); }
};
FB_DEFINE_COMPONENT(Counter)

class UITest : public SceneTest {
protected:
    UITest() {
        journal.clear();
        scene.input.screenSize = {540, 960};  // half the reference: one unit is half a pixel
    }

    Object& MakeCanvas(const std::string& name, int sortOrder = 0) {
        Object& o = scene.CreateObject(name);
        o.AddComponent<Canvas>().sortOrder = sortOrder;
        return o;
    }
    // A rectangle centred on its anchor point, with an image.
    Object& Widget(const std::string& name, Object& parent, Vec2 position, Vec2 size) {
        // The image matters as much as the rectangle: it puts the widget in the draw list and lets
        // the pointer hit it. Anchors stay at the parent's centre unless a test changes them
        // afterwards.
        Object& o = scene.CreateObject(name, &parent);
        auto& r = o.AddComponent<UIRect>();
        r.anchoredPosition = position;
        r.sizeDelta = size;
        o.AddComponent<UIImage>();
        return o;
    }
    // Needs a canvas above the object. Without one ScreenRect is empty, and dereferencing it is
    // undefined.
    PixelRect RectOf(const Object& o) { return *o.GetComponent<UIRect>()->ScreenRect(); }

    // One frame with the given touches; the touch list is cleared afterwards.
    void Touches(std::vector<Touch> touches) {
        scene.input.touches = std::move(touches);
        // The step runs a whole frame, so the handlers have already written to the journal when
        // this returns. Mouse flags are left as they are; a test that sets them must reset them
        // itself.
        scene.Step(1.0f / 60);
        scene.input.touches.clear();
    }
    void Press(Vec2 at, int finger = 0) { Touches({{finger, at, {0, 0}, TouchPhase::Began}}); }
    void Release(Vec2 at, int finger = 0) { Touches({{finger, at, {0, 0}, TouchPhase::Ended}}); }
    // Takes two frames, one for the press and one for the release.
    void Tap(Vec2 at) {
        Press(at);
        Release(at);
    }
};

void ExpectRect(const PixelRect& r, Vec2 min, Vec2 max) {
    EXPECT_NEAR(r.min.x, min.x, 0.01f);
    EXPECT_NEAR(r.min.y, min.y, 0.01f);
    EXPECT_NEAR(r.max.x, max.x, 0.01f);
    EXPECT_NEAR(r.max.y, max.y, 0.01f);
}

// ---- Layout ----------------------------------------------------------------------

TEST(CanvasScale, BlendsWidthAndHeightInLogSpace) {
    struct Case {
        Vec2 screen;
        float match;
        float scale;
    };
    // The scale is the width ratio to the power (1 - match) times the height ratio to the power
    // match. At 1080x2400 the ratios are 1 and 1.25, so match 0.5 gives sqrt(1.25). At 2160x960
    // they are 2 and 0.5 and cancel to 1, where a plain average would give 1.25. An empty screen
    // falls back to 1.
    const Case cases[] = {
        {{540, 960}, 0.5f, 0.5f},   {{1080, 2400}, 0.5f, std::sqrt(1.25f)},
        {{1080, 2400}, 0.0f, 1.0f}, {{1080, 2400}, 1.0f, 1.25f},
        {{2160, 960}, 0.5f, 1.0f},  {{0, 0}, 0.5f, 1.0f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Canvas::ScaleFactorFor(c.screen, {1080, 1920}, c.match), c.scale, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
}

// Expand keeps the whole reference area on screen: a tall phone scales by its
// width, a wide tablet by its height.
TEST(CanvasScale, ExpandTakesTheSmallerRatio) {
    const Vec2 reference{1080, 1920};
    EXPECT_FLOAT_EQ(Canvas::ExpandScaleFactorFor({1080, 1920}, reference), 1.0f);
    // The ratios are 780 / 1080 = 0.72 and 1688 / 1920 = 0.88, and the smaller one wins.
    EXPECT_FLOAT_EQ(Canvas::ExpandScaleFactorFor({780, 1688}, reference), 780.0f / 1080);
    EXPECT_FLOAT_EQ(Canvas::ExpandScaleFactorFor({1440, 1920}, reference), 1.0f);
    // A zero side gives scale 1, not 0, which would collapse everything.
    EXPECT_FLOAT_EQ(Canvas::ExpandScaleFactorFor({0, 1920}, reference), 1.0f);
}

TEST_F(UITest, AnchoredAndStretchedRectsOnHalfSizeScreen) {
    Object& canvas = MakeCanvas("Canvas");
    Object& centred = Widget("Centred", canvas, {100, 50}, {200, 100});

    // With stretched anchors sizeDelta is added to the span between them: 540 px less 40 units (20
    // px) leaves 520 px, from 10 to 530.
    Object& panel = Widget("Panel", canvas, {0, 0}, {-40, -40});  // stretched, 20-unit margin
    auto& p = *panel.GetComponent<UIRect>();
    p.anchorMin = {0, 0};
    p.anchorMax = {1, 1};

    Object& corner = Widget("Corner", panel, {-20, -20}, {100, 100});  // top-right of the panel
    auto& c = *corner.GetComponent<UIRect>();
    // With anchors and pivot all at the top right, the position measures corner to corner: 20
    // units in from the panel's (530, 950) is (520, 940), and the 50 px size extends left and down
    // from there.
    c.anchorMin = c.anchorMax = c.pivot = {1, 1};

    Object& band = Widget("Band", panel, {0, 0}, {0, 0});  // left half of the panel
    auto& b = *band.GetComponent<UIRect>();
    // Anchors are fractions of the parent, not of the screen: half of the panel's 520 px is 260,
    // so the band runs from 10 to 270.
    b.anchorMin = {0, 0};
    b.anchorMax = {0.5f, 1};

    ExpectRect(RectOf(centred), {270, 480}, {370, 530});
    ExpectRect(RectOf(panel), {10, 10}, {530, 950});
    ExpectRect(RectOf(corner), {470, 890}, {520, 940});
    ExpectRect(RectOf(band), {10, 10}, {270, 950});
}

TEST_F(UITest, TallScreenWithMatchHalfKeepsAnchorsAndScalesSizes) {
    scene.input.screenSize = {1080, 2400};
    const float s = std::sqrt(1.25f);
    Object& canvas = MakeCanvas("Canvas");
    Object& bar = Widget("TopBar", canvas, {0, 0}, {0, 200});
    auto& r = *bar.GetComponent<UIRect>();
    // The anchors stretch the bar over the full width, whatever the scale. Only its height, given
    // in units, is multiplied by s, and the pivot at the top makes it hang from the screen's edge.
    r.anchorMin = {0, 1};
    r.anchorMax = {1, 1};
    r.pivot = {0.5f, 1};
    Object& centred = Widget("Centred", canvas, {0, -100}, {100, 100});

    ExpectRect(RectOf(bar), {0, 2400 - 200 * s}, {1080, 2400});
    ExpectRect(RectOf(centred), {540 - 50 * s, 1200 - 150 * s}, {540 + 50 * s, 1200 - 50 * s});
}

TEST_F(UITest, LocalScaleScalesTheSubtreeAboutThePivot) {
    Object& canvas = MakeCanvas("Canvas");
    Object& popup = Widget("Popup", canvas, {0, 0}, {400, 200});  // 200x100 px around (270,480)
    Object& inner = Widget("Inner", popup, {100, 0}, {40, 40});   // 20x20 px, 50 px right
    // The popup grows from 200x100 to 400x50 px about (270, 480). The inner widget's offset scales
    // too: 50 px becomes 100, so its centre moves to x 370, and its 20x20 px become 40x10.
    popup.transform.localScale = {2, 0.5f, 1};

    ExpectRect(RectOf(popup), {70, 455}, {470, 505});
    ExpectRect(RectOf(inner), {350, 475}, {390, 485});

    // With no canvas above there is no scale or screen to resolve against, so the result is empty.
    Object& loose = scene.CreateObject("NoCanvas");
    EXPECT_FALSE(loose.AddComponent<UIRect>().ScreenRect());
}

// ---- Pointer routing -----------------------------------------------------------

TEST_F(UITest, PointerDownGoesToTopMostTargetAndItsHandlerAbove) {
    Object& high = MakeCanvas("High", 5);  // first in the hierarchy, on top by sortOrder
    Object& low = MakeCanvas("Low", 0);
    Object& under = Widget("Under", low, {0, 0}, {200, 200});  // x 220..320
    Object& over = Widget("Over", low, {0, 0}, {100, 100});    // later sibling: on top
    Object& label = scene.CreateObject("Label", &over);        // text catches nothing by default
    label.AddComponent<UIText>();
    under.AddComponent<PointerProbe>();
    over.AddComponent<PointerProbe>();

    EXPECT_EQ(UIHitTest(scene, {270, 480}), &over);
    EXPECT_EQ(UIHitTest(scene, {310, 480}), &under);  // outside Over, inside Under
    EXPECT_EQ(UIHitTest(scene, {10, 10}), nullptr);

    // A widget without a handler of its own passes the event to its parent.
    Object& holder = scene.CreateObject("Holder", &high);
    holder.AddComponent<PointerProbe>();
    Object& badge = Widget("Badge", holder, {-100, 0}, {40, 40});  // 20x20 px around (220,480)
    // The hit test reports the widget that was struck, here Badge, although it has no handler.
    // Finding the handler above it is a later step, which is why the journal names Holder.
    EXPECT_EQ(UIHitTest(scene, {220, 480}), &badge);
    Press({220, 480});
    // Set by hand and not through Press, which would clear the list before the touch count below
    // could be read. Finger 0 has not been lifted, so this also shows that a second finger gets a
    // taker of its own.
    scene.input.touches = {{1, {270, 480}, {0, 0}, TouchPhase::Began}};
    Frames(1);
    EXPECT_EQ(scene.input.TouchCount(), 1) << "UI events leave the touches to the game";
    EXPECT_EQ(journal, (std::vector<std::string>{"Holder.down#0", "Over.down#1"}));
}

TEST_F(UITest, GroupWithoutRaycastBlockingLetsThePointerThrough) {
    Object& canvas = MakeCanvas("Canvas");
    Object& under = Widget("Under", canvas, {0, 0}, {200, 200});
    Object& group = scene.CreateObject("Group", &canvas);
    auto& g = group.AddComponent<CanvasGroup>();
    Object& over = Widget("Over", group, {0, 0}, {200, 200});
    under.AddComponent<PointerProbe>();
    over.AddComponent<PointerProbe>();

    g.alpha = 0;  // invisible still blocks
    EXPECT_EQ(UIHitTest(scene, {270, 480}), &over);
    g.blocksRaycasts = false;
    EXPECT_EQ(UIHitTest(scene, {270, 480}), &under);
    Press({270, 480});
    EXPECT_EQ(journal, (std::vector<std::string>{"Under.down#0"}));

    over.SetActive(false);  // an inactive or disabled widget catches nothing either
    // Only the image is disabled. The object and its probe stay active, so having a handler is not
    // enough to be hit.
    under.GetComponent<UIImage>()->SetEnabled(false);
    EXPECT_EQ(UIHitTest(scene, {270, 480}), nullptr);
}

TEST_F(UITest, PointerUpReachesTheTakerWhereverThePointerLifts) {
    Object& canvas = MakeCanvas("Canvas");
    Object& a = Widget("A", canvas, {-100, 0}, {100, 100});  // x 195..245
    Object& b = Widget("B", canvas, {100, 0}, {100, 100});   // x 295..345
    a.AddComponent<PointerProbe>();
    b.AddComponent<PointerProbe>();

    Press({220, 480});
    Touches({{0, {225, 480}, {5, 0}, TouchPhase::Moved}});
    // The finger is still down on A here, so a missing drag entry comes from the lack of movement
    // and not from a lost pointer.
    Touches({{0, {225, 480}, {0, 0}, TouchPhase::Stationary}});  // no movement, no drag
    Release({320, 480});  // over B: still A's pointer-up, and no click
    EXPECT_EQ(journal, (std::vector<std::string>{"A.down#0", "A.drag#0", "A.up#0"}));

    journal.clear();
    Press({220, 480});
    // A cancelled press still sends the up, so the taker can leave its pressed state. The tap
    // after it shows that the finger can start a new press, and that the up comes before the
    // click.
    Touches({{0, {220, 480}, {0, 0}, TouchPhase::Canceled}});  // cancelled: no click
    Tap({220, 480});
    EXPECT_EQ(journal,
              (std::vector<std::string>{"A.down#0", "A.up#0", "A.down#0", "A.up#0", "A.click#0"}));
}

TEST_F(UITest, MouseDrivesThePointerOnlyWithoutTouches) {
    Object& canvas = MakeCanvas("Canvas");
    Widget("A", canvas, {0, 0}, {100, 100}).AddComponent<PointerProbe>();
    scene.input.mousePosition = {270, 480};
    scene.input.mouseWentDown = scene.input.mouseHeld = true;
    Frames(1);
    // The went-down and went-up flags mark a single frame, and nothing in the fixture resets them,
    // so the test plays the change of state by hand.
    scene.input.mouseWentDown = false;
    scene.input.mouseHeld = false;
    scene.input.mouseWentUp = true;
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"A.down#-1", "A.up#-1", "A.click#-1"}));

    journal.clear();
    scene.input.mouseWentUp = false;
    // The mouse position is still over A, so the press would reach the journal if the touch did
    // not take precedence.
    scene.input.mouseWentDown = true;
    Press({10, 10});  // a finger on empty screen: the mouse is ignored this frame
    EXPECT_TRUE(journal.empty());
}

// ---- Buttons -------------------------------------------------------------------

TEST_F(UITest, ClickNeedsDownAndUpOnTheButton) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = Widget("Button", canvas, {0, 0}, {200, 200});  // (220,430)-(320,530)
    auto& button = object.AddComponent<Button>();
    Widget("Other", canvas, {-200, 0}, {100, 100});  // x 145..195, not a button
    int clicks = 0;
    button.AddListener([&] { ++clicks; });

    Press({230, 440});
    Release({310, 520});  // elsewhere, but inside the button
    EXPECT_EQ(clicks, 1);
    // Both halves of the rule are tried: a press that starts elsewhere and ends on the button,
    // then one that starts on it and ends outside. Neither may add to the count.
    Press({170, 480});
    Release({270, 480});  // down elsewhere
    Press({270, 480});
    Release({10, 10});  // up outside
    EXPECT_EQ(clicks, 1);

    button.interactable = false;
    Tap({270, 480});
    // Switched back on so that the next tap is blocked by the group alone.
    button.interactable = true;
    object.AddComponent<CanvasGroup>().interactable = false;
    Tap({270, 480});
    EXPECT_EQ(clicks, 1);
}

// Resolves content references as scene paths.
struct PathResolver : RefResolver {
    explicit PathResolver(Scene& s) : scene(s) {}
    // Returns null for an unknown path and gives the reason in why, which is left untouched on
    // success.
    Object* ResolveObject(const std::string& reference, std::string& why) override {
        Object* o = scene.Find(reference);
        if (!o) why = "no such object";
        return o;
    }
    Scene& scene;
};

TEST_F(UITest, ListenersRunPersistentFirstAndRemoveAllKeepsThem) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = Widget("Button", canvas, {0, 0}, {200, 200});
    auto& button = object.AddComponent<Button>();
    scene.CreateObject("Target").AddComponent<Counter>();

    // The persistent list as content sets it; the second call names a missing object.
    PathResolver resolver(scene);
    LoadContext ctx(&resolver);
    // The three calls cover a named component, an empty target, and a target without a component,
    // where Bump is still found on the object. The empty one is logged with its index, counted
    // from 0, and does not stop the third.
    Json calls = Json::parse(R"([{"target": "Target", "component": "Counter", "operation": "Bump"},
                                 {"target": null, "operation": "Bump"},
                                 {"target": "Target", "operation": "Bump"}])");
    // Goes through the reflected field, found by name, so the listeners come from JSON and not
    // from AddListener.
    button.Class().FindField("onClick")->read(calls, &button, ctx);
    button.AddListener([] { journal.push_back("runtime"); });

    Tap({270, 480});
    EXPECT_EQ(journal, (std::vector<std::string>{"Target.Bump", "Target.Bump", "runtime"}));
    EXPECT_TRUE(scene.log.Contains("click listener 1")) << "an empty target is an error line";

    journal.clear();
    button.RemoveAllListeners();
    // Called directly, without a pointer. Only the two working content calls remain, as the
    // runtime listener was removed.
    button.Click();
    EXPECT_EQ(journal, (std::vector<std::string>{"Target.Bump", "Target.Bump"}));
}

TEST_F(UITest, ListenerThatDestroysTheButtonDoesNotStopTheClick) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = Widget("Button", canvas, {0, 0}, {200, 200});
    auto& button = object.AddComponent<Button>();
    // The handle turns false once the object is gone. The plain references to the object and its
    // button must not be used after the tap.
    ObjectRef handle(object);
    // Clears the listener list and destroys the button while the click is still being delivered.
    // The second listener must run all the same, so the click may depend neither on the live list
    // nor on the button.
    button.AddListener([&] {
        journal.push_back("first");
        button.RemoveAllListeners();
        scene.Destroy(&object);
    });
    button.AddListener([] { journal.push_back("second"); });

    Tap({270, 480});
    EXPECT_EQ(journal, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(handle);
    Tap({270, 480});  // nothing left to hit
    EXPECT_EQ(journal.size(), 2u);
}

// ---- Sliders -------------------------------------------------------------------

TEST_F(UITest, SliderClampsAndDrivesItsFill) {
    Object& canvas = MakeCanvas("Canvas");
    Object& object = Widget("Slider", canvas, {0, 0}, {400, 40});  // x 170..370
    auto& slider = object.AddComponent<Slider>();
    Object& fill = Widget("Fill", object, {0, 0}, {0, 0});
    auto& fillRect = *fill.GetComponent<UIRect>();
    // Anchors over the full slider with a zero sizeDelta make the fill exactly as large as the
    // span between them, so the slider only has to move anchorMax.x.
    fillRect.anchorMin = {0, 0};
    fillRect.anchorMax = {1, 1};
    slider.fillRect = Ref<UIRect>(fillRect);
    slider.minValue = 10;
    slider.maxValue = 20;

    slider.SetValue(25);
    EXPECT_EQ(slider.value, 20);
    // (12.5 - 10) / (20 - 10) = 0.25, and a quarter of the slider's 200 px is 50, so the fill runs
    // from x 170 to 220.
    slider.SetValue(12.5f);
    EXPECT_FLOAT_EQ(fillRect.anchorMax.x, 0.25f);
    ExpectRect(RectOf(fill), {170, 470}, {220, 490});

    Press({320, 480});  // not interactable: the game alone moves it
    Release({320, 480});
    EXPECT_FLOAT_EQ(slider.value, 12.5f);
    slider.interactable = true;
    // (320 - 170) / 200 = 0.75 of the range 10..20, which is 17.5. The press alone sets the value,
    // without a drag.
    Press({320, 480});
    EXPECT_FLOAT_EQ(slider.value, 17.5f);
    // The finger is far left of the slider's edge at 170, so the value stops at the minimum. The
    // touch's delta is zero, so the value has to follow from the position.
    Touches({{0, {0, 480}, {0, 0}, TouchPhase::Moved}});
    EXPECT_FLOAT_EQ(slider.value, 10);
}

// ---- Draw list -----------------------------------------------------------------

TEST_F(UITest, DrawListFollowsSortOrderThenHierarchy) {
    Object& top = MakeCanvas("Top", 1);
    Object& base = MakeCanvas("Base", 0);
    Widget("T", top, {0, 0}, {10, 10});
    Object& a = Widget("A", base, {0, 0}, {10, 10});
    Widget("A1", a, {0, 0}, {10, 10});
    Widget("B", base, {0, 0}, {10, 10});
    Widget("Hidden", base, {0, 0}, {10, 10}).SetActive(false);
    Widget("Off", base, {0, 0}, {10, 10}).GetComponent<UIImage>()->SetEnabled(false);
    // Being a canvas, it is sorted by its own order and not with its parent: -1 puts its label
    // before Base at 0 and Top at 1.
    Object& nested = scene.CreateObject("Nested", &top);  // a canvas of its own, drawn first
    nested.AddComponent<Canvas>().sortOrder = -1;
    auto& label = scene.CreateObject("Label", &nested).AddComponent<UIText>();
    label.text = "3:00";
    label.fontSize = 80;

    std::vector<std::string> order;
    for (const UIDrawItem& item : CollectUIDrawList(scene))
        order.push_back(item.source->name);
    EXPECT_EQ(order, (std::vector<std::string>{"Label", "A", "A1", "B", "T"}));
    const UIDrawItem first = CollectUIDrawList(scene).front();
    EXPECT_EQ(first.kind, UIDrawKind::Text);
    EXPECT_EQ(first.text, "3:00");
    EXPECT_FLOAT_EQ(first.fontSize, 40);  // 80 units on a half-size screen
    // The label was given no size or position, and it fills the whole canvas.
    ExpectRect(first.rect, {0, 0}, {540, 960});
}

// The draw list is kept between frames; every kind of change must show in the next one.
TEST_F(UITest, DrawListFollowsEveryChangeBetweenCalls) {
    Object& base = MakeCanvas("Base");
    Object& a = Widget("A", base, {0, 0}, {10, 10});
    Object& b = Widget("B", base, {0, 0}, {10, 10});
    auto& label = scene.CreateObject("L", &base).AddComponent<UIText>();
    label.text = "1";
    Object& top = MakeCanvas("Top", -1);
    Widget("T", top, {0, 0}, {10, 10});
    // Writes the list as names in drawing order, with "=text" after text items, so "A L=2 " is an
    // image on A followed by a text on L.
    auto names = [&] {
        std::string out;
        for (const UIDrawItem& item : CollectUIDrawList(scene))
            out += item.source->name + (item.kind == UIDrawKind::Text ? "=" + item.text : "") + " ";
        return out;
    };
    struct Case {
        const char* change;
        std::function<void()> apply;
        std::string drawn;
    };
    // The cases run in order on one scene, each starting from what the last one left, so moving or
    // removing one changes the expected strings after it. The references a and label are dead once
    // A is destroyed, and top once its canvas is; later cases must not use them.
    const Case cases[] = {
        {"nothing", [] {}, "T A B L=1 "},
        {"a text", [&] { label.text = "2"; }, "T A B L=2 "},
        {"an object hidden", [&] { b.SetActive(false); }, "T A L=2 "},
        {"a widget disabled",
         [&] {
             b.SetActive(true);
             a.GetComponent<UIImage>()->SetEnabled(false);
         },
         "T B L=2 "},
        {"a new parent",
         [&] {
             a.GetComponent<UIImage>()->SetEnabled(true);
             // The label was drawn after B as a sibling. As a child of A it comes straight after A
             // and so before B.
             label.Owner().SetParent(&a);
         },
         "T A L=2 B "},
        {"a sort order", [&] { top.GetComponent<Canvas>()->sortOrder = 5; }, "A L=2 B T "},
        {"a widget added", [&] { b.AddComponent<UIText>().text = "b"; }, "A L=2 B B=b T "},
        {"an object destroyed",
         [&] {
             // The label went under A two structural changes earlier, so it disappears along with
             // it.
             scene.Destroy(&a);
             Frames(1);
         },
         "B B=b T "},
        {"a canvas added",
         [&] {
             Widget("N", MakeCanvas("New", 9), {0, 0}, {10, 10});
         },
         "B B=b T N "},
        {"a canvas copied", [&] { scene.Instantiate(*scene.Find("New")); }, "B B=b T N N "},
        {"a canvas destroyed", [&] { scene.Destroy(&top); }, "B B=b N N "},
        {"a canvas under a plain object",
         [&] {
             // Holder has no canvas itself, so Held's canvas sits below a plain object. The cases
             // after this one switch Holder and then the canvas off and on, and each must take H
             // out and bring it back.
             Object& held = scene.CreateObject("Held", &scene.CreateObject("Holder"));
             held.AddComponent<Canvas>().sortOrder = 20;
             Widget("H", held, {0, 0}, {10, 10});
         },
         "B B=b N N H "},
        {"the object above it hidden", [&] { scene.Find("Holder")->SetActive(false); },
         "B B=b N N "},
        {"and shown again", [&] { scene.Find("Holder")->SetActive(true); }, "B B=b N N H "},
        {"its canvas disabled",
         [&] { scene.Find("Holder/Held")->GetComponent<Canvas>()->SetEnabled(false); },
         "B B=b N N "},
        {"and enabled again",
         [&] { scene.Find("Holder/Held")->GetComponent<Canvas>()->SetEnabled(true); },
         "B B=b N N H "},
    };
    for (const Case& c : cases) {
        c.apply();
        // Collecting after every change matters: the list kept from the previous case is the one
        // that could be stale. A single check at the end would not show that.
        EXPECT_EQ(names(), c.drawn) << "after " << c.change;
    }
    const float left = CollectUIDrawList(scene).front().rect.min.x;
    // Only a layout value changes here, with no object or component added, removed or switched,
    // and the rectangle must still move.
    b.GetComponent<UIRect>()->anchoredPosition.x += 20;  // 10 pixels on the half-size screen
    EXPECT_FLOAT_EQ(CollectUIDrawList(scene).front().rect.min.x, left + 10)
        << "layout is read anew";
}

TEST_F(UITest, GroupOpacityMultipliesDownTheTree) {
    Object& canvas = MakeCanvas("Canvas");
    Object& outer = scene.CreateObject("Outer", &canvas);
    outer.AddComponent<CanvasGroup>().alpha = 0.5f;
    Object& inner = Widget("Inner", outer, {0, 0}, {10, 10});
    inner.AddComponent<CanvasGroup>().alpha = 0.5f;
    inner.GetComponent<UIImage>()->color = {1, 0, 0, 0.8f};
    // A second group on the same object. If its zero alpha counted, the product would be 0 and not
    // 0.2.
    auto& ignored = inner.AddComponent<CanvasGroup>();
    ignored.alpha = 0;
    ignored.SetEnabled(false);  // a disabled group has no effect

    auto items = CollectUIDrawList(scene);
    ASSERT_EQ(items.size(), 1u);
    // 0.5 * 0.5 from the two groups times the image's own 0.8 is 0.2. Only the alpha channel is
    // multiplied, so red stays 1.
    EXPECT_FLOAT_EQ(items[0].color.a, 0.2f);
    EXPECT_FLOAT_EQ(items[0].color.r, 1);
    // The group state leaves out the image's colour, so it is 0.5 * 0.5.
    EXPECT_FLOAT_EQ(UIGroupStateOf(inner).alpha, 0.25f);
}

}  // namespace
}  // namespace fb::test
