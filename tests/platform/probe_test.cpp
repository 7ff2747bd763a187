/*
 * Puts questions to a scene that has loaded the game's content and stepped once, and compares the
 * text answers. The step has to come first, since the expected frame count of 1 rests on it, and
 * that same count at the end shows that no question advanced the game.
 */
#include "platform/headless/probe.h"

#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/scene.h"

namespace fb {
namespace {

TEST(ProbeTest, AnswersPrintsAndTapPointsAndRefusesEverythingElse) {
    Scene scene;
    RegisterBuiltInClips(scene);
    std::string message;
    ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), FUSEBOX_ASSETS_DIR, message)) << message;
    scene.Step(1.0f / 60);
    HeadlessOptions options;
    options.screen = {1080, 1920};
    options.screenPointOf = UIScreenPoint;

    EXPECT_EQ(AnswerProbe(scene, "print GameManager BombGameManager.currentGameState", options),
              "GameManager BombGameManager.currentGameState = \"Menu\"");
    // The menu's first button is centred across the screen, in its lower half.
    std::string point = AnswerProbe(scene, "point MenuCamera/Canvas/Menu/Play", options);
    float x = 0, y = 0;
    ASSERT_EQ(std::sscanf(point.c_str(), "[%f,%f]", &x, &y), 2) << point;
    EXPECT_FLOAT_EQ(x, 540);
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 960);

    // rfind with position 0 matches only at the start, so this is a prefix test. The tap is
    // refused although its path resolves for "point" above.
    for (const char* question : {"point Menu/Nothing", "tap MenuCamera/Canvas/Menu/Play", "",
                                 "print", "frames 10", "print time\nframes 5"})
        EXPECT_EQ(AnswerProbe(scene, question, options).rfind("error: ", 0), 0u) << question;
    EXPECT_EQ(scene.time.frameCount, 1);  // questions never step the game
}

}  // namespace
}  // namespace fb
