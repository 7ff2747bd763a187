// Content the game cannot play as written: numbers outside the ranges its rules
// work with, a language button for a language no table gives (problems), and a
// term some table lacks (a warning that still lets the content load).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "app/game_setup.h"
#include "engine/content/loader.h"
#include "engine/scene.h"
#include "platform/content/content_check.h"
#include "platform/content/content_files.h"

namespace fs = std::filesystem;

namespace fb {
namespace {

// Reads the assets folder afresh on each call, so a test may append to or rewrite its own list
// without touching another's. A read error is recorded but does not stop the caller, which goes on
// with whatever list came back.
std::vector<ContentFile> BuiltIn() {
    std::string error;
    std::vector<ContentFile> files = ReadContentFolder(FUSEBOX_ASSETS_DIR, error);
    EXPECT_EQ(error, "");
    return files;
}

// The built-in content with one more file, checked with every scene.
LoadResult CheckWith(const std::string& name, const std::string& text) {
    // The added file goes last, behind the whole built-in content, so its text can build on
    // prefabs it does not define itself, as the range case derived from "Switch" does.
    std::vector<ContentFile> files = BuiltIn();
    files.push_back({name, text});
    return ValidateEveryScene(AllTypes(), files);
}

TEST(ContentRangesTest, NumbersOutsideTheirRangeAreAProblemWhereTheyAreWritten) {
    // One file text that breaks a single bound, with the JSON pointer the problem must carry and
    // the exact wording of the allowed range. Both are compared whole, so a changed bound in the
    // game needs the same change here.
    struct Case {
        const char* text;
        const char* pointer;
        const char* expected;
    };
    // Only one problem comes back per load, so each row holds just one bad number. In ranksXP, 3
    // and 7 lie within 0 .. 1000000 and -12 does not, hence the pointer ends in index 2. The huge
    // values still fit their usual C++ types (3e38 a float, 2000000000 a 32-bit int), so it is the
    // range that must refuse them, not an overflow.
    const Case cases[] = {
        // Negative and absurd times, on a bomb, a module (also through an
        // instance's override) and the controller.
        {R"({"prefab": {"name": "X", "components": [{"type": "BombInfo", "extraTime": -1}]}})",
         "/prefab/components/0/extraTime", "a number within 0 .. 5999"},
        {R"({"prefab": {"name": "X", "components": [
            {"type": "ToggleSwitchModuleScript", "moduleTime": -3}]}})",
         "/prefab/components/0/moduleTime", "a number within 0 .. 600"},
        {R"({"prefab": {"prefab": "Switch", "name": "X", "overrides": [
            {"type": "ToggleSwitchModuleScript", "moduleTime": -0.5}]}})",
         "/prefab/overrides/0/moduleTime", "a number within 0 .. 600"},
        {R"({"prefab": {"name": "X", "components": [
            {"type": "BombGameManager", "levelTime": 3e38}]}})",
         "/prefab/components/0/levelTime", "a number within 0 .. 5999"},
        {R"({"prefab": {"name": "X", "components": [
            {"type": "ExtraLifeWindow", "timeToAdd": -20}]}})",
         "/prefab/components/0/timeToAdd", "a number within 0 .. 5999"},
        // Counts and rewards; an item of a list is named by its index.
        {R"({"prefab": {"name": "X", "components": [
            {"type": "BombGameManager", "cutterRewardLevel": -1}]}})",
         "/prefab/components/0/cutterRewardLevel", "a whole number within 0 .. 10000"},
        {R"({"prefab": {"name": "X", "components": [
            {"type": "BombGameManager", "ranksXP": [3, 7, -12]}]}})",
         "/prefab/components/0/ranksXP/2", "a whole number within 0 .. 1000000"},
        {R"({"prefab": {"name": "X", "components": [
            {"type": "BlockingPanelScript", "tapsToUnscrew": 0}]}})",
         "/prefab/components/0/tapsToUnscrew", "a whole number within 1 .. 10000"},
        {R"({"prefab": {"name": "X", "components": [{"type": "EndlessModeBombSetup",
            "difficultyLoops": [{"numberOfModulesToSolve": 0}]}]}})",
         "/prefab/components/0/difficultyLoops/0/numberOfModulesToSolve",
         "a whole number within 1 .. 64"},
        {R"({"prefab": {"name": "X", "components": [
            {"type": "GameManager", "pointsPerLevel": 2000000000}]}})",
         "/prefab/components/0/pointsPerLevel", "a whole number within 0 .. 1000000"},
    };
    // The trace puts the JSON of the failing row in the report. A row that loads ends the test at
    // once, since there is then no problem to compare; a mismatch in the details lets the later
    // rows run.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        LoadResult result = CheckWith("X.json", c.text);
        ASSERT_FALSE(result.ok);
        EXPECT_EQ(result.problem.file, "X.json");
        EXPECT_EQ(result.problem.pointer, c.pointer) << result.problem.Message();
        EXPECT_EQ(result.problem.expected, c.expected);
    }

    // The schema an editor checks with carries the same bounds.
    EXPECT_NE(ContentSchema(AllTypes()).dump().find(R"("maximum":5999)"), std::string::npos);
}

TEST(ContentLanguagesTest, ALanguageButtonForALanguageNoTableGivesIsAProblem) {
    LoadResult result = CheckWith("X.json", R"({"prefab": {"name": "X", "components": [
        {"type": "ChangeLanguageButton", "language": "Klingon"}]}})");
    ASSERT_FALSE(result.ok);
    EXPECT_EQ(result.problem.file, "X.json");
    // The pointer stops at the component here, where a number out of range is traced down to its
    // field.
    EXPECT_EQ(result.problem.pointer, "/prefab/components/0");
    EXPECT_NE(result.problem.found.find("\"Klingon\", which no localization table gives"),
              std::string::npos)
        << result.problem.Message();
    // The comma after English shows that the message goes on to list other languages; the rest of
    // the list is left open.
    EXPECT_NE(result.problem.found.find("English, "), std::string::npos);
}

TEST(ContentLanguagesTest, ATermATableLacksIsAWarningNamingItOncePerTerm) {
    // The built-in content has every term in every table.
    EXPECT_TRUE(ValidateEveryScene(AllTypes(), BuiltIn()).warnings.empty());

    // Two labels of one missing term, and one that only English has.
    std::vector<ContentFile> files = BuiltIn();
    // The two labels are of different classes, so the once-per-term rule is tested across
    // component types and not just within one.
    files.push_back({"X.json", R"({"prefab": {"name": "X", "children": [
        {"name": "A", "components": [{"type": "LocalizedText", "term": "No Such Term"}]},
        {"name": "B", "components": [{"type": "LocalizedLabel", "term": "No Such Term"}]}]}})"});
    // Taken by reference because the text is replaced in place. If no file name matched, the term
    // would be lacking in English too and the second warning below would name it.
    for (ContentFile& f : files) {
        if (f.name.find("English.json") == std::string::npos) continue;
        nlohmann::ordered_json table = nlohmann::ordered_json::parse(f.text);
        table["terms"]["Only English"] = "x";
        f.text = table.dump();
    }
    files.push_back({"Z.json", R"({"prefab": {"name": "Z", "components": [
        {"type": "LocalizedText", "term": "Only English"}]}})"});
    LoadResult result = ValidateEveryScene(AllTypes(), files);
    ASSERT_TRUE(result.ok) << result.problem.Message();
    // Three labels lack a translation but A and B share a term, which leaves two warnings. This
    // must stop the test on failure, as the lines below index the list.
    ASSERT_EQ(result.warnings.size(), 2u);
    EXPECT_EQ(result.warnings[0].file, "X.json");
    // Child 0 is label A: the warning points at the first use of the term, and B at child 1 adds
    // nothing.
    EXPECT_EQ(result.warnings[0].pointer, "/prefab/children/0/components/0");
    // The languages are spelled out in alphabetical order, so adding a table to the built-in
    // content changes this text and the next one.
    EXPECT_EQ(result.warnings[0].found,
              "\"No Such Term\", which English, French, German, Portuguese, Spanish lack (the "
              "key shows instead)");
    EXPECT_EQ(result.warnings[1].found,
              "\"Only English\", which French, German, Portuguese, Spanish lack (the key shows "
              "instead)");
}

// `--check` prints the warnings and still passes; the game logs them at load.
class ContentWarningFolderTest : public ::testing::Test {
protected:
    // The process id keeps test programs running at the same time out of each other's folder, and
    // clearing it first drops what an earlier run with the same id may have left. French has a
    // table without "Play", the one gap both checks look for.
    ContentWarningFolderTest() {
        dir = fs::temp_directory_path() / ("fusebox_warn_" + std::to_string(getpid()));
        fs::remove_all(dir);
        Write("localization/English.json", R"({"language": "English", "terms": {"Play": "Play"}})");
        Write("localization/French.json", R"({"language": "French", "terms": {}})");
        Write("scenes/main.json", R"({"scene": "Main", "objects": [{"name": "Label",
            "components": [{"type": "UIRect"}, {"type": "UIText"},
                           {"type": "LocalizedText", "term": "Play"}]}]})");
    }
    ~ContentWarningFolderTest() override { fs::remove_all(dir); }
    // The stream is a temporary, closed at the end of its statement, so the text is written out
    // before anything reads the folder.
    void Write(const std::string& rel, const std::string& text) {
        fs::create_directories((dir / rel).parent_path());
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
};

TEST_F(ContentWarningFolderTest, CheckPrintsTheWarningAndTheGameLogsIt) {
    CheckReport report = CheckContent(AllTypes(), dir, {});
    EXPECT_EQ(report.exitCode, 0);
    EXPECT_NE(report.text.find("warning: "), std::string::npos) << report.text;
    // Index 2 is the LocalizedText, after UIRect at 0 and UIText at 1. The match starts at the
    // bare file name, so it holds whatever folder is printed before it.
    EXPECT_NE(report.text.find("main.json at /objects/0/components/2: expected a term that every "
                               "localization table has, found \"Play\", which French lacks"),
              std::string::npos)
        << report.text;

    Scene scene;
    // Set before the load, since the warning is logged while the content loads.
    scene.log.capture = true;
    std::string message;
    ASSERT_TRUE(LoadContentFolder(scene, AllTypes(), dir.string(), message, "Main")) << message;
    // One term missing from one table gives exactly one warning, so any other warning during the
    // load fails the test as well.
    EXPECT_EQ(scene.log.Count(LogLevel::Warning), 1);
    EXPECT_TRUE(scene.log.Contains("\"Play\", which French lacks"));
}

}  // namespace
}  // namespace fb
