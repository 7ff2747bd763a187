// Choosing one scene of a content folder, and switching to another at the end
// of a frame with the stored settings kept.
#include <gtest/gtest.h>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "engine/scene_switch.h"

namespace fb {
namespace {

// The order of the files matters: One comes first and so is the scene loaded when none is asked
// for, and messages list the names in this order. One is spread over two files, which must be
// merged. Broken is valid JSON with a number where sceneName needs a string, so it fails only when
// its components are read.
const std::vector<ContentFile> kFolder{
    {"prefabs/Part.json", R"({"prefab": {"name": "Part"}})"},
    {"scenes/one.json", R"({"scene": "One", "objects": [{"name": "Door", "components": [
        {"type": "SceneSwitch", "sceneName": "Two"}]}]})"},
    {"scenes/one_more.json", R"({"scene": "One", "objects": [{"name": "Hall"}]})"},
    {"scenes/two.json", R"({"scene": "Two", "objects": [{"name": "Garden", "components": [
        {"type": "SceneSwitch", "sceneName": "Nowhere"}]}]})"},
    {"scenes/broken.json", R"({"scene": "Broken", "objects": [{"name": "X", "components": [
        {"type": "SceneSwitch", "sceneName": 3}]}]})"},
};

// Gives the names in root order, so comparing the result also checks the order in which files were
// loaded.
std::vector<std::string> RootNames(const Scene& scene) {
    std::vector<std::string> names;
    for (auto& root : scene.Roots())
        names.push_back(root->name);
    return names;
}

// The empty name picks One, the first scene, and both its files contribute roots: Door, then Hall.
// The template is looked up each time because it belongs to no scene and must be there whichever
// is chosen.
TEST(SceneChoiceTest, LoadsTheChosenSceneWithEveryTemplate) {
    struct Case {
        std::string asked;
        std::vector<std::string> roots;
    };
    for (const Case& c :
         {Case{"", {"Door", "Hall"}}, Case{"One", {"Door", "Hall"}}, Case{"Two", {"Garden"}}}) {
        Scene scene;
        LoadResult result = LoadContent(scene, AllTypes(), kFolder, c.asked);
        ASSERT_TRUE(result.ok) << result.problem.Message();
        EXPECT_EQ(RootNames(scene), c.roots) << c.asked;
        EXPECT_NE(scene.FindPrefab("Part"), nullptr);
    }
    Scene scene;
    LoadResult unknown = LoadContent(scene, AllTypes(), kFolder, "Three");
    ASSERT_FALSE(unknown.ok);
    // The problem is placed at the first scene file, and One is named once although two files
    // carry it.
    EXPECT_EQ(unknown.problem.Message(),
              "scenes/one.json at /scene: expected a scene named \"Three\", found only the "
              "scenes \"One\", \"Two\", \"Broken\".");
    EXPECT_EQ(SceneNames(kFolder), (std::vector<std::string>{"One", "Two", "Broken"}));
}

// A file of another scene is not parsed for this one: its syntax error is told
// when that scene is loaded, and by the check of every scene.
TEST(SceneChoiceTest, AnotherScenesBrokenFileWaitsForItsTurn) {
    std::vector<ContentFile> folder = kFolder;
    // The comma before the closing brace is the syntax error. The file names scene Two, so loading
    // One must still succeed with it in the folder.
    folder.push_back({"scenes/typo.json", R"({"scene": "Two", "objects": [{"name": "Y",}]})"});
    Scene one;
    LoadResult result = LoadContent(one, AllTypes(), folder, "One");
    ASSERT_TRUE(result.ok) << result.problem.Message();
    // The folder also holds broken.json, so the check of every scene has two faults to find and is
    // expected to report this one.
    for (const LoadResult& broken :
         {ValidateContent(AllTypes(), folder, "Two"), ValidateEveryScene(AllTypes(), folder)}) {
        ASSERT_FALSE(broken.ok);
        EXPECT_EQ(broken.problem.file, "scenes/typo.json");
        EXPECT_EQ(broken.problem.expected, "valid JSON");
    }
}

class SceneSwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Keeps the log entries for the tests to read; set before loading so that nothing is
        // missed.
        scene.log.capture = true;
        ASSERT_TRUE(LoadContent(scene, AllTypes(), kFolder, "One").ok);
        InstallSceneSwitching(scene, AllTypes(), kFolder);
        scene.Step(0.1f);
    }
    // Aims the switch of the root object `root` at any scene, whatever its content file says. The
    // object must exist and carry a SceneSwitch. The call only asks for the change; a Step must
    // follow for it to happen.
    void SwitchFrom(const std::string& root, const std::string& to) {
        auto* door = scene.Find(root)->GetComponent<SceneSwitch>();
        door->sceneName = to;
        door->Switch();
    }
    Scene scene;
};

TEST_F(SceneSwitchTest, SwitchesAtTheEndOfTheFrameKeepingSettings) {
    scene.settings->SetInt("HIGHSCORE", 40);
    // As in a paused game. The switch must happen although scaled time stands still, and the new
    // scene must start at the normal scale of 1 again.
    scene.time.timeScale = 0;
    Object* door = scene.Find("Door");
    // The raw pointer is good only until the switch; this reference turns empty when the object is
    // destroyed, so it can be asked afterwards.
    ObjectRef doorRef(door);
    SwitchFrom("Door", "Two");
    EXPECT_EQ(scene.Find("Door"), door) << "nothing changes before the frame ends";
    scene.Step(0.1f);
    EXPECT_EQ(RootNames(scene), std::vector<std::string>{"Garden"});
    EXPECT_FALSE(doorRef.Get()) << "the old scene's objects are gone";
    EXPECT_EQ(scene.settings->GetInt("HIGHSCORE"), 40);
    EXPECT_EQ(scene.time.timeScale, 1);
    EXPECT_NE(scene.FindPrefab("Part"), nullptr);
    EXPECT_EQ(scene.log.Count(LogLevel::Error), 0);
}

// The second target starts from the same Door, so a refused switch must leave the scene able to
// try again. Nowhere fails because no such scene exists, Broken because its content is wrong, and
// the log must tell them apart.
TEST_F(SceneSwitchTest, AnUnknownOrBrokenSceneLeavesTheCurrentOnePlaying) {
    for (const char* target : {"Nowhere", "Broken"}) {
        SwitchFrom("Door", target);
        scene.Step(0.1f);
        EXPECT_EQ(RootNames(scene), (std::vector<std::string>{"Door", "Hall"})) << target;
    }
    EXPECT_TRUE(scene.log.Contains("SCENE: cannot switch to \"Nowhere\", staying in this scene: "));
    EXPECT_TRUE(scene.log.Contains("broken.json at /objects/0/components/0/sceneName"));
    // No Step follows: an empty name is refused inside Switch() itself, before anything waits for
    // the end of the frame.
    SwitchFrom("Door", "");
    EXPECT_TRUE(scene.log.Contains("SceneSwitch.Switch: sceneName is empty"));
}

TEST(SceneSwitchWithoutLoaderTest, SaysSo) {
    Scene scene;
    scene.log.capture = true;
    // InstallSceneSwitching was not called on this scene, so the request has nothing to load from
    // and the end of the frame must log that.
    scene.RequestScene("Two");
    scene.Step(0.1f);
    EXPECT_TRUE(scene.log.Contains("SCENE: cannot switch to \"Two\": this run has no content"));
}

}  // namespace
}  // namespace fb
