// A bomb template that asks for more modules than it has is refused when the
// content is loaded, with the place of the template in its file.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"

namespace fb {
namespace {

LoadResult LoadBomb(int modulesToSolve) {
    Scene scene;
    std::string text = R"({"prefab": {"name": "Bomb", "components": [
        {"type": "BombInfo", "modulesToSolve": )" +
                       std::to_string(modulesToSolve) + R"(,
         "_modules": ["Wire"]}],
      "children": [{"name": "Wire", "components": [{"type": "ModuleClass"}]}]}})";
    return LoadContent(scene, AllTypes(), {{"bomb.json", text}});
}

TEST(BombTemplateCheckTest, ModulesToSolveMustFitTheModules) {
    EXPECT_TRUE(LoadBomb(1).ok);
    LoadResult tooMany = LoadBomb(3);
    ASSERT_FALSE(tooMany.ok);
    EXPECT_EQ(tooMany.problem.pointer, "/prefab/components/0");
    EXPECT_NE(tooMany.problem.Message().find("modulesToSolve"), std::string::npos)
        << tooMany.problem.Message();
    EXPECT_FALSE(LoadBomb(0).ok);
}

}  // namespace
}  // namespace fb
