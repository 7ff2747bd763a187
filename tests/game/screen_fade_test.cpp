// Screens change under a veil that fades out; the change must never cost the
// player a tap: a tap during the fade reaches what it lands on.
#include <gtest/gtest.h>

#include "../engine/scene_fixture.h"
#include "engine/object.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "game/screens/screen_fade.h"

namespace fb::test {
namespace {

class ScreenFadeTest : public SceneTest {
protected:
    ScreenFadeTest() {
        scene.input.screenSize = {1080, 1920};
        menu = &scene.CreateObject("Menu");
        menu->AddComponent<Canvas>();
        game = &scene.CreateObject("Game");
        game->AddComponent<Canvas>();
        Object& play = scene.CreateObject("Play", game);
        play.AddComponent<UIRect>().sizeDelta = {400, 200};
        play.AddComponent<UIImage>();
        button = &play.AddComponent<Button>();
        button->AddListener([this] { ++clicks; });
        game->SetActive(false);

        Object& root = scene.CreateObject("Fade");
        root.SetActive(false);  // configured first, as a loaded scene is
        root.AddComponent<Canvas>().sortOrder = 100;
        Object& veilObject = scene.CreateObject("Veil", &root);
        veil = &veilObject.AddComponent<UIImage>();
        fade = &root.AddComponent<ScreenFade>();
        fade->screens = {ObjectRef(menu), ObjectRef(game)};
        fade->veil = Ref<UIImage>(veil);
        fade->seconds = 0.3f;
        root.SetActive(true);
    }

    void Tap(Vec2 at) {
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Began}};
        Frames(1);
        scene.input.touches = {Touch{0, at, {0, 0}, TouchPhase::Ended}};
        Frames(1);
        scene.input.touches.clear();
    }

    Object* menu = nullptr;
    Object* game = nullptr;
    Button* button = nullptr;
    UIImage* veil = nullptr;
    ScreenFade* fade = nullptr;
    int clicks = 0;
};

TEST_F(ScreenFadeTest, AChangeIsVeiledFromItsFirstFrameAndClearsInItsTime) {
    Frames(30);
    EXPECT_FALSE(veil->Owner().ActiveSelf()) << "the scene's opening fade is over";
    // A switch in a per-frame step: the veil is up by the end of that frame,
    // so the new screen is never drawn unveiled first.
    menu->SetActive(false);
    game->SetActive(true);
    Frames(1);
    ASSERT_TRUE(veil->Owner().ActiveSelf());
    const float first = veil->color.a;
    EXPECT_NEAR(first, fade->AlphaAt(0), 0.05f);
    Frames(6);
    EXPECT_LT(veil->color.a, first) << "the veil thins out";
    Frames(12);
    EXPECT_FALSE(veil->Owner().ActiveSelf()) << "gone after its 0.3 s";
    Frames(20);
    EXPECT_FALSE(veil->Owner().ActiveSelf()) << "no change, no veil";
}

TEST_F(ScreenFadeTest, ATapDuringTheChangeActsAtOnce) {
    Frames(30);
    menu->SetActive(false);
    game->SetActive(true);
    Frames(1);
    ASSERT_TRUE(veil->Owner().ActiveSelf());
    Tap({540, 960});
    EXPECT_EQ(clicks, 1) << "the veil takes no pointer";
    EXPECT_TRUE(veil->Owner().ActiveSelf()) << "the tap came while the veil was up";
    EXPECT_FALSE(veil->raycastTarget);
}

TEST_F(ScreenFadeTest, AMissingVeilIsReportedAndScreensStillChange) {
    Object& other = scene.CreateObject("Other");
    auto& broken = other.AddComponent<ScreenFade>();
    (void)broken;
    EXPECT_TRUE(scene.log.Contains("ScreenFade.OnEnable: veil is empty"));
    menu->SetActive(false);
    game->SetActive(true);
    Frames(2);
    Tap({540, 960});
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace fb::test
