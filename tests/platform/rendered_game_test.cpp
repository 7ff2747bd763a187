// The built-in game drawn by the real renderer on SDL's offscreen driver, driven
// by scripts as a player would drive it, and judged from pixels: how much of the
// screen the bomb covers, where, and whether what a tap hits is drawn there.
// Measured properties rather than reference images, so content changes do not
// break these tests, while a bomb that is drawn broken does.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <sstream>
#include <vector>

#include "../content/plain_game.h"
#include "app/game_setup.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/ui/canvas.h"
#include "game/controller/bomb_game_manager.h"
#include "game/controller/bomb_info.h"
#include "game/instructions/instruction_step.h"
#include "game/instructions/instructions_panel.h"
#include "game/modules/module_class.h"
#include "game/screens/screens.h"
#include "platform/gl/gl_capture.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/script_print.h"
#include "platform/loop/game_viewport.h"
#include "platform/sdl/desktop_app.h"

namespace fb {
namespace {

constexpr int kWidth = 540;
constexpr int kHeight = 960;

struct Rgb {
    int r, g, b;
    int Distance(Rgb o) const { return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b); }
};

// One frame read back from the framebuffer, origin bottom-left.
struct Picture {
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
    Rgb At(int x, int y) const {
        size_t i = (static_cast<size_t>(y) * width + x) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2]};
    }
};

// What the 3D scene covers in the middle band of the screen (the UI sits above
// and below it): pixels that differ from the camera's clear colour.
struct Coverage {
    int pixels = 0;
    int minX = 1 << 30, maxX = -1, minY = 1 << 30, maxY = -1;
    float CentreX() const { return 0.5f * static_cast<float>(minX + maxX); }
    float CentreY() const { return 0.5f * static_cast<float>(minY + maxY); }
    int Width() const { return maxX - minX + 1; }
};

Coverage Covered(const Picture& p) {
    Rgb background = p.At(2, p.height / 2);  // the left edge never shows the bomb
    Coverage c;
    for (int y = p.height / 4; y < p.height * 3 / 4; ++y) {
        for (int x = 0; x < p.width; ++x) {
            if (p.At(x, y).Distance(background) <= 12) continue;
            ++c.pixels;
            c.minX = std::min(c.minX, x), c.maxX = std::max(c.maxX, x);
            c.minY = std::min(c.minY, y), c.maxY = std::max(c.maxY, y);
        }
    }
    return c;
}

// Pixels of fire: bright and warm (the explosion).
int FirePixels(const Picture& p) {
    int n = 0;
    for (int y = 0; y < p.height; ++y)
        for (int x = 0; x < p.width; ++x) {
            Rgb c = p.At(x, y);
            n += c.r > 180 && c.g > 70 && c.g < 190 && c.b < 90;
        }
    return n;
}

// Mean per-channel difference of two same-sized pictures, 0..255.
double MeanDifference(const Picture& a, const Picture& b) {
    if (a.rgba.size() != b.rgba.size() || a.rgba.empty()) return 255;
    double sum = 0;
    for (size_t i = 0; i < a.rgba.size(); ++i)
        sum += std::abs(static_cast<int>(a.rgba[i]) - static_cast<int>(b.rgba[i]));
    return sum / static_cast<double>(a.rgba.size());
}

// Mean brightness of a frame, 0..1 (Rec. 709 weights on the stored values).
double MeanBrightness(const Picture& p) {
    double sum = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        sum += 0.2126 * p.rgba[i] + 0.7152 * p.rgba[i + 1] + 0.0722 * p.rgba[i + 2];
    return sum / (255.0 * static_cast<double>(p.rgba.size() / 4));
}

// Share of a frame's pixels that are near white.
double WhiteShare(const Picture& p) {
    size_t white = 0;
    for (size_t i = 0; i + 3 < p.rgba.size(); i += 4)
        white += p.rgba[i] > 225 && p.rgba[i + 1] > 225 && p.rgba[i + 2] > 225;
    return static_cast<double>(white) / static_cast<double>(p.rgba.size() / 4);
}

// Photosensitive players: a flash is a rise of the mean brightness by more
// than kFlashStep above the darkest frame since the last flash; at most three
// may fall within any second, and no frame may turn the screen white.
constexpr double kFlashStep = 0.1;
constexpr int kMaxFlashesPerSecond = 3;
constexpr double kMaxWhiteShare = 0.25;

// The times (seconds from the first frame) at which the brightness rose by a flash.
std::vector<double> FlashTimes(const std::vector<double>& brightness, double frameSeconds) {
    std::vector<double> times;
    if (brightness.empty()) return times;
    double low = brightness[0];
    for (size_t i = 1; i < brightness.size(); ++i) {
        low = std::min(low, brightness[i]);
        if (brightness[i] - low > kFlashStep) {
            times.push_back(static_cast<double>(i) * frameSeconds);
            low = brightness[i];  // the next flash needs a fall and a rise again
        }
    }
    return times;
}

int MostFlashesInASecond(const std::vector<double>& times) {
    int most = 0;
    for (size_t i = 0; i < times.size(); ++i) {
        int n = 0;
        for (size_t j = i; j < times.size() && times[j] < times[i] + 1.0; ++j)
            ++n;
        most = std::max(most, n);
    }
    return most;
}

TEST(FlashRuleTest, CountsRisesAboveTheStepWithinASecond) {
    const double f = 1.0 / 60;
    EXPECT_TRUE(FlashTimes({0.1, 0.1, 0.15, 0.19, 0.1}, f).empty()) << "small rises";
    EXPECT_EQ(FlashTimes({0.1, 0.5, 0.45, 0.3, 0.2}, f).size(), 1u) << "one bang, a slow decay";
    // A rise spread over frames counts as one, as the eye sees it.
    EXPECT_EQ(FlashTimes({0.1, 0.14, 0.18, 0.22, 0.26}, f).size(), 1u);
    std::vector<double> strobe;
    for (int i = 0; i < 60; ++i)
        strobe.push_back(i % 12 < 6 ? 0.1 : 0.6);  // 5 Hz
    EXPECT_GT(MostFlashesInASecond(FlashTimes(strobe, f)), kMaxFlashesPerSecond);
}

class RenderedGameTest : public testing::Test {
protected:
    void SetUp() override {
        types = AllTypes();
        RegisterBuiltInClips(scene);
        scene.SeedAll(11);
        scene.input.screenSize = {kWidth, kHeight};
        std::string message;
        ASSERT_TRUE(LoadContentFolder(scene, types, test::PlainGame(), message)) << message;
        desktop.windowWidth = kWidth;
        desktop.windowHeight = kHeight;
        desktop.offscreen = true;
        desktop.letterbox = false;  // the script's screen is the whole drawable
        desktop.fontPath = FUSEBOX_FONT_PATH;
        session = std::make_unique<DesktopSession>(scene, desktop);
        // CI installs Mesa's offscreen EGL: a missing context is a failure, not a skip.
        ASSERT_TRUE(session->Open(message)) << message;
        headless.screen = {kWidth, kHeight};
        headless.seed = 11;
        headless.screenPointOf = UIScreenPoint;
        headless.drawFrame = [this] { session->Draw(); };
    }

    // Runs script lines through the frame, each stepped frame drawn.
    void Play(const std::string& lines) {
        std::string error;
        std::optional<Script> script = ParseScript(lines, "test", error);
        ASSERT_TRUE(script) << error;
        std::ostringstream out, err;
        ASSERT_EQ(RunScript(scene, *script, headless, out, err), 0) << err.str();
        headless.seed.reset();  // seed once, as a single run would
    }

    Picture Shot() {
        session->Draw();
        Vec2 size = session->DrawableSize();
        Picture p{static_cast<int>(size.x), static_cast<int>(size.y), {}};
        p.rgba = ReadFramebufferRgba(p.width, p.height);
        return p;
    }

    Object* Find(const std::string& path) {
        std::string why;
        Object* o = FindObject(scene, path, why);
        EXPECT_TRUE(o) << why;
        return o;
    }

    // Every module of the bomb that a tap at its tap point would hit must be
    // drawn there: drawing and hitting agree after any turn. Returns how many
    // modules were checked (a face may carry none).
    int ExpectHitModulesAreDrawn(const Picture& p, const std::string& bomb,
                                 const std::string& where) {
        Rgb background = p.At(2, p.height / 2);
        int checked = 0;
        for (auto& child : Find(bomb)->Children()) {
            if (!child->GetComponent<ModuleClass>()) continue;
            std::string why;
            std::optional<Vec2> point = TapPoint(scene, *child, headless, why);
            if (!point) continue;
            RaycastHit hit = RaycastFromMainCamera(scene, *point);
            if (!hit.object || (hit.object != child.get() && !hit.object->IsDescendantOf(*child)))
                continue;
            ++checked;
            EXPECT_GT(
                p.At(static_cast<int>(point->x), static_cast<int>(point->y)).Distance(background),
                12)
                << child->Path() << " is hit at (" << point->x << ", " << point->y
                << ") but nothing is drawn there, " << where;
        }
        return checked;
    }

    TypeRegistry types;
    Scene scene;
    DesktopOptions desktop;
    HeadlessOptions headless;
    std::unique_ptr<DesktopSession> session;
};

const char* kStartPlay =
    "frames 2\n"
    "tap MenuCamera/Canvas/Menu/Play\n"
    "tap MainCamera/Canvas/Game/InstructionsWindow/TouchArea\n"
    "frames 2\n";

TEST_F(RenderedGameTest, TheBombStaysWholeOnEveryFaceAndComesBackAsItWas) {
    Play(kStartPlay);
    Picture front = Shot();
    Coverage before = Covered(front);
    ASSERT_GT(before.pixels, kWidth * kHeight / 20) << "the first bomb is not drawn";
    int modulesSeen = ExpectHitModulesAreDrawn(front, "Bomb1", "before turning");
    EXPECT_GT(modulesSeen, 0) << "the front shows modules";

    struct Turn {
        const char* name;
        const char* there;
        const char* back;
    };
    const Turn turns[] = {
        {"left", "swipe 100 480 440 480", "swipe 440 480 100 480"},
        {"right", "swipe 440 480 100 480", "swipe 100 480 440 480"},
        {"up", "swipe 270 300 270 700", "swipe 270 700 270 300"},
        {"down", "swipe 270 700 270 300", "swipe 270 300 270 700"},
    };
    for (const Turn& t : turns) {
        Play(std::string(t.there) + "\nseconds 1\n");
        Picture turned = Shot();
        Coverage c = Covered(turned);
        // A side is narrower than the front, never a sliver, and stays centred.
        EXPECT_GT(c.pixels, before.pixels * 3 / 10) << "turned " << t.name;
        EXPECT_LT(c.pixels, before.pixels * 5 / 2) << "turned " << t.name;
        EXPECT_NEAR(c.CentreX(), before.CentreX(), kWidth * 0.15) << "turned " << t.name;
        modulesSeen += ExpectHitModulesAreDrawn(turned, "Bomb1", std::string("turned ") + t.name);

        Play(std::string(t.back) + "\nseconds 1\n");
        Picture again = Shot();
        EXPECT_NEAR(Covered(again).pixels, before.pixels, before.pixels / 50)
            << "back from " << t.name;
        EXPECT_LT(MeanDifference(again, front), 1.0) << "back from " << t.name;
    }
    EXPECT_GT(modulesSeen, 3) << "modules on the other faces are drawn where they are hit";
}

TEST_F(RenderedGameTest, ABombAfterAGameOverIsDrawnAsTheFirstOneWas) {
    Play("frames 2\n");
    Picture menu = Shot();
    Play(kStartPlay);
    Picture first = Shot();
    for (int round = 1; round <= 2; ++round) {
        // A switch out of turn explodes the bomb with the bang, where the
        // player can see it; the menu is back 2 s after the mistake.
        EXPECT_LT(FirePixels(Shot()), kWidth * kHeight / 400) << "no fire before the mistake";
        Play("tap Bomb1/SwitchB\nseconds 0.2\n");
        EXPECT_GT(FirePixels(Shot()), kWidth * kHeight / 100) << "the explosion is visible";
        Play("seconds 2.8\n");
        Picture menuAgain = Shot();
        EXPECT_NEAR(Covered(menuAgain).pixels, Covered(menu).pixels, Covered(menu).pixels / 50)
            << "the menu's bomb after game over " << round;
        Play(std::string(kStartPlay).substr(std::string("frames 2\n").size()));
        Picture next = Shot();
        EXPECT_NEAR(Covered(next).pixels, Covered(first).pixels, Covered(first).pixels / 50)
            << "the bomb after game over " << round;
        // Each bomb draws its casing's colour anew, so only that may differ.
        EXPECT_LT(MeanDifference(next, first), 6.0) << "the bomb after game over " << round;
    }
}

TEST_F(RenderedGameTest, TheExplosionFlashesAtMostThreeTimesASecondAndNeverWhitensTheScreen) {
    Play(kStartPlay);
    std::vector<double> brightness{MeanBrightness(Shot())};
    double whitest = 0;
    Play("tap Bomb1/SwitchB\n");  // out of turn: the bomb explodes
    bool fire = false;
    for (int frame = 0; frame < 150; ++frame) {  // the blast, the smoke, the menu's return
        Picture p = Shot();
        brightness.push_back(MeanBrightness(p));
        whitest = std::max(whitest, WhiteShare(p));
        fire = fire || FirePixels(p) > kWidth * kHeight / 100;
        Play("frames 1\n");
    }
    EXPECT_TRUE(fire) << "the blast is seen";
    std::vector<double> flashes = FlashTimes(brightness, 1.0 / 60);
    EXPECT_LE(MostFlashesInASecond(flashes), kMaxFlashesPerSecond) << flashes.size() << " flashes";
    EXPECT_LT(whitest, kMaxWhiteShare) << "share of near-white pixels in the whitest frame";
}

TEST_F(RenderedGameTest, TheSecondBombIsDrawnWhole) {
    Play(kStartPlay);
    Coverage first = Covered(Shot());
    Play(
        "tap Bomb1/SwitchA\ntap Bomb1/SwitchB\ntap Bomb1/Key\ntap Bomb1/Key\nseconds 3\n"
        "tap MainCamera/Canvas/Game/InstructionsWindow/TouchArea\nframes 2\n");
    ASSERT_TRUE(Find("Bomb2"));
    Picture second = Shot();
    Coverage c = Covered(second);
    EXPECT_GT(c.pixels, first.pixels / 2);
    EXPECT_GT(c.Width(), first.Width() / 2);
    EXPECT_GT(ExpectHitModulesAreDrawn(second, "Bomb2", "on the second bomb"), 0);
}

// The bomb stands in its own soft shadow: the floor just in front of its
// bottom edge is darker than the floor a little farther out.
TEST_F(RenderedGameTest, TheBombStandsInItsShadow) {
    Play(kStartPlay);
    Picture p = Shot();
    Object* body = Find("Bomb1/Body");
    ASSERT_TRUE(body);
    Camera* camera = Camera::Main(scene);
    ASSERT_TRUE(camera);
    Vec3 centre = body->Position(), half = body->transform.localScale * 0.5f;
    auto floorAt = [&](float along, float frontGap) {
        Vec3 world(centre.x + along, centre.y - half.y - 0.01f, centre.z - half.z - frontGap);
        Vec3 s = camera->WorldToScreenPoint(world, Vec2(p.width, p.height));
        int x = std::clamp(static_cast<int>(s.x), 0, p.width - 1);
        int y = std::clamp(static_cast<int>(s.y), 0, p.height - 1);
        Rgb c = p.At(x, y);
        return c.r + c.g + c.b;
    };
    int near = floorAt(0, 0.06f), out = floorAt(0, 0.8f);
    EXPECT_LT(near + 12, out) << "no shadow where the bomb meets the floor";
}

TEST_F(RenderedGameTest, AResizeToLandscapeAndBackKeepsTheScene) {
    Play(kStartPlay);
    Picture before = Shot();
    session->Resize(kHeight, kWidth);
    headless.screen = {kHeight, kWidth};
    Play("frames 2\n");
    Picture landscape = Shot();
    ASSERT_EQ(landscape.width, kHeight) << "the drawable follows the window";
    EXPECT_GT(Covered(landscape).pixels, Covered(before).pixels / 4) << "3D is drawn in landscape";
    session->Resize(kWidth, kHeight);
    headless.screen = {kWidth, kHeight};
    Play("frames 2\n");
    Picture after = Shot();
    EXPECT_NEAR(Covered(after).pixels, Covered(before).pixels, Covered(before).pixels / 50);
    EXPECT_LT(MeanDifference(after, before), 2.0);
}

void PushClick(Vec2 window) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = static_cast<int>(window.x);
        e.button.y = static_cast<int>(window.y);
        SDL_PushEvent(&e);
    }
}

// The window a player opens: a landscape window shows the portrait game in a
// centred column between plain bars, and a click lands on what is drawn under it.
TEST(LetterboxTest, ALandscapeWindowShowsThePortraitGameBetweenBarsAndTakesClicksThere) {
    TypeRegistry types = AllTypes();
    Scene scene;
    std::string message;
    ASSERT_TRUE(LoadContentFolder(scene, types, test::PlainGame(), message)) << message;
    DesktopOptions options;
    options.windowWidth = kHeight;
    options.windowHeight = kWidth;
    options.offscreen = true;
    options.fontPath = FUSEBOX_FONT_PATH;
    DesktopSession session(scene, options);
    ASSERT_TRUE(session.Open(message)) << message;
    for (int i = 0; i < 3; ++i)
        session.RunFrame();

    Viewport game = GameViewport(kHeight, kWidth);
    ASSERT_LT(game.width, kHeight / 2);
    EXPECT_EQ(scene.input.screenSize, Vec2(game.width, game.height)) << "the game sees its column";
    std::vector<uint8_t> rgba = ReadFramebufferRgba(kHeight, kWidth);
    auto at = [&](int x, int y) {
        size_t i = (static_cast<size_t>(y) * kHeight + x) * 4;
        return Rgb{rgba[i], rgba[i + 1], rgba[i + 2]};
    };
    for (int y = 0; y < kWidth; y += 7) {
        EXPECT_EQ(at(3, y).Distance(at(3, 0)), 0) << "the left bar is plain at y " << y;
        EXPECT_EQ(at(kHeight - 3, y).Distance(at(3, 0)), 0) << "the right bar is plain at y " << y;
    }

    std::string why;
    Object* play = FindObject(scene, "MenuCamera/Canvas/Menu/Play", why);
    ASSERT_TRUE(play) << why;
    std::optional<Vec2> point = UIScreenPoint(*play);
    ASSERT_TRUE(point);
    // Game pixels (bottom-left of the column) to window points (top-left).
    PushClick({point->x + static_cast<float>(game.x), static_cast<float>(kWidth) - point->y});
    for (int i = 0; i < 3; ++i)
        session.RunFrame();
    ASSERT_TRUE(BombGameManager::instance);
    EXPECT_EQ(BombGameManager::instance->currentGameState, BombGameManager::GameState::Ready)
        << "the click on PLAY started a game";
}

// Every card of a coloured module (button, part, fuse, wire, also a crate row)
// is drawn in that module's colour: the built-in bombs with coloured modules,
// each in the ready window of the plain game.
class CardColourTest : public RenderedGameTest, public testing::WithParamInterface<const char*> {};

// Pixels of the picture inside `rect` within `tolerance` of `want`, as a share.
double ShareNear(const Picture& p, const PixelRect& rect, Rgb want, int tolerance) {
    int near = 0, all = 0;
    for (int y = static_cast<int>(rect.min.y); y < static_cast<int>(rect.max.y); ++y)
        for (int x = static_cast<int>(rect.min.x); x < static_cast<int>(rect.max.x); ++x) {
            if (x < 0 || y < 0 || x >= p.width || y >= p.height) continue;
            ++all;
            near += p.At(x, y).Distance(want) <= tolerance;
        }
    return all ? static_cast<double>(near) / all : 0;
}

TEST_P(CardColourTest, EachCardIsDrawnInItsModulesColour) {
    const std::string bomb = GetParam();
    Object* prefab = scene.FindPrefab(bomb);
    ASSERT_TRUE(prefab) << bomb;
    auto* game = Find("GameManager")->GetComponent<BombGameManager>();
    ASSERT_TRUE(game && !game->levelBombs.empty() && game->levelBombs[0]);
    game->levelBombs[0]->SetBombsArray({prefab->Handle()});
    Play("frames 2\ntap MenuCamera/Canvas/Menu/Play\nframes 2\n");
    Picture ready = Shot();

    std::vector<InstructionStepItem*> items;
    InstructionsPanel& panel = *game->gameScreen->instructions;
    for (auto& step : panel.instructionSteps)
        if (step && step->currentItem && !(step->hideElement && step->hideElement->ActiveSelf()))
            items.push_back(step->currentItem.Get());
    for (auto& step : panel.openCrateInstructions)
        if (step && step->openCrate)
            for (auto* row :
                 step->openCrate->Owner().GetComponentsInChildren<InstructionStepItem>())
                if (row != step->openCrate.Get()) items.push_back(row);
    int checked = 0;
    for (InstructionStepItem* item : items) {
        if (item->modules.size() != 1 || !item->modules[0] || !item->image) continue;
        if (!item->image->Owner().ActiveInHierarchy()) continue;
        ModuleLook look = item->modules[0]->Look();
        if (!look.coloured) continue;
        std::optional<PixelRect> rect = item->image->Owner().GetComponent<UIRect>()->ScreenRect();
        ASSERT_TRUE(rect);
        Rgb want{static_cast<int>(look.color.r * 255 + 0.5f),
                 static_cast<int>(look.color.g * 255 + 0.5f),
                 static_cast<int>(look.color.b * 255 + 0.5f)};
        // The icon's tinted parts cover a good share of its square; its ink,
        // shine and letter the rest.
        EXPECT_GT(ShareNear(ready, *rect, want, 24), 0.15)
            << bomb << ": the card of " << item->modules[0]->Owner().name << " is not drawn in "
            << look.letter << " (" << want.r << ", " << want.g << ", " << want.b << ")";
        ++checked;
    }
    EXPECT_GT(checked, 0) << bomb << " shows no card of a coloured module";
}

INSTANTIATE_TEST_SUITE_P(BuiltInBombs, CardColourTest,
                         testing::Values("Bomb2", "Bomb3", "Bomb4", "Bomb5", "Bomb6", "Bomb8",
                                         "Bomb10", "Bomb11", "Bomb12", "Bomb14", "Bomb15",
                                         "Bomb16"));

}  // namespace
}  // namespace fb
