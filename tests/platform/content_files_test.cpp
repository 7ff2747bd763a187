/*
 * Runs ReadContentFolder, ReadContentFiles and CheckContent against real files in a temporary
 * folder. The fixture creates that folder and registers Marker, whose one reference field gives
 * the checker something that can resolve or fail. Tests put small files in place with Write, or a
 * valid base set with BuiltIn, and then look at the files, error text or CheckReport that come
 * back. A read reports failure through an empty result plus a filled error string, a check through
 * exit code 2 plus a text.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/component.h"
#include "engine/reflect.h"
#include "platform/content/content_check.h"
#include "platform/content/content_files.h"

namespace fs = std::filesystem;

namespace fb::test {
namespace {

class Marker : public Component {
    FB_COMPONENT(Marker, Component)
public:
    ObjectRef target;
    static void Describe(Describer<Marker>& d) { d.Field("target", &Marker::target); }
};
FB_DEFINE_COMPONENT(Marker)

// A fresh folder of files for each test, removed afterwards.
class ContentFilesTest : public ::testing::Test {
protected:
    ContentFilesTest() {
        auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps two test runs on one machine out of each other's folder, and the
        // test name keeps the tests of one run apart.
        dir = fs::temp_directory_path() /
              ("fusebox_" + std::string(info->name()) + "_" + std::to_string(getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        types.Add<Marker>();
    }
    ~ContentFilesTest() override { fs::remove_all(dir); }

    fs::path Write(const std::string& rel, const std::string& text) {
        fs::path p = dir / rel;
        fs::create_directories(p.parent_path());
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // the caller reads it.
        std::ofstream(p) << text;
        return p;
    }
    // A small built-in content folder: a scene that refers into a prefab.
    fs::path BuiltIn() {
        Write("assets/prefabs/Crate.json", R"({"prefab": {"name": "Crate"}})");
        Write("assets/scenes/Main.json",
              R"({"scene": "Main", "objects": [{"name": "A", "components": [
                  {"type": "Marker", "target": "prefab:Crate"}]}]})");
        // Returns the assets folder, not dir, so files a test writes under "mine/" stay outside
        // the built-in set.
        return dir / "assets";
    }

    fs::path dir;
    TypeRegistry types;
};

TEST_F(ContentFilesTest, FolderIsReadSortedByPathAndOnlyJson) {
    // Each file holds its own relative path as its text, so the checks below also show that names
    // and texts stay paired. The texts are not JSON: reading a folder does not parse what it
    // reads.
    for (const char* rel : {"b.json", "a/z.json", "a.json", "a/b/c.json", "notes.txt"})
        Write(rel, rel);
    std::string error;
    auto files = ReadContentFolder(dir, error);
    EXPECT_EQ(error, "");
    std::vector<std::string> names, texts;
    for (auto& f : files) {
        names.push_back(f.name);
        texts.push_back(f.text);
    }
    std::string d = dir.generic_string() + "/";
    // The order is that of plain strings: "a.json" precedes "a/b/c.json" because '.' sorts before
    // '/'. Comparing fs::path values would go element by element and put the folder "a" first.
    EXPECT_EQ(names, (std::vector<std::string>{d + "a.json", d + "a/b/c.json", d + "a/z.json",
                                               d + "b.json"}));
    EXPECT_EQ(texts, (std::vector<std::string>{"a.json", "a/b/c.json", "a/z.json", "b.json"}));
}

TEST_F(ContentFilesTest, UnreadableFilesAreNamed) {
    std::string error;
    EXPECT_TRUE(ReadContentFiles({dir / "missing.json"}, error).empty());
    EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
    error.clear();
    EXPECT_TRUE(ReadContentFolder(dir / "nowhere", error).empty());
    EXPECT_NE(error.find("nowhere"), std::string::npos) << error;
    error.clear();
    // A folder that exists but has no .json file is an error too, not an empty success.
    Write("empty/notes.txt", "no content here");
    EXPECT_TRUE(ReadContentFolder(dir / "empty", error).empty());
    EXPECT_NE(error.find("holds no content files"), std::string::npos) << error;
}

TEST_F(ContentFilesTest, CheckLoadsGivenFilesWithTheBuiltInOnes) {
    fs::path assets = BuiltIn();
    CheckReport ok = CheckContent(types, assets, {});
    EXPECT_EQ(ok.exitCode, 0) << ok.text;
    EXPECT_EQ(ok.text, "");

    // The same file under another spelling replaces its built-in copy instead
    // of defining the prefab twice; a second file of the same scene loads
    // beside the first.
    fs::path again = assets / "scenes" / ".." / "prefabs" / "Crate.json";
    // Its target "A" is an object of the built-in Main.json, so it resolves only because both
    // files name the scene "Main".
    fs::path extra = Write("mine/Extra.json",
                           R"({"scene": "Main", "objects": [{"name": "E", "components": [
                               {"type": "Marker", "target": "A"}]}]})");
    CheckReport both = CheckContent(types, assets, {again, extra});
    EXPECT_EQ(both.exitCode, 0) << both.text;

    // Another scene is checked on its own: it cannot reach the first one's objects.
    fs::path other = Write("mine/Other.json",
                           R"({"scene": "Other", "objects": [{"name": "E", "components": [
                               {"type": "Marker", "target": "A"}]}]})");
    CheckReport apart = CheckContent(types, assets, {other});
    EXPECT_EQ(apart.exitCode, 2);
    EXPECT_NE(apart.text.find("Other.json at /objects/0/components/0/target"), std::string::npos)
        << apart.text;

    fs::path broken = Write("mine/Broken.json",
                            R"({"scene": "X", "objects": [{"name": "E", "components": [
                                {"type": "Marker", "target": "prefab:Box"}]}]})");
    CheckReport bad = CheckContent(types, assets, {broken});
    EXPECT_EQ(bad.exitCode, 2);
    // An ASSERT, because the lines below dereference problem.
    ASSERT_TRUE(bad.problem);
    EXPECT_EQ(bad.problem->pointer, "/objects/0/components/0/target");
    EXPECT_EQ(bad.text, bad.problem->Message() + "\n");
    // rfind from position 0 can match only at the start, so the message must begin with the file's
    // path.
    EXPECT_EQ(bad.text.rfind(broken.generic_string() + " at ", 0), 0u) << bad.text;

    CheckReport missing = CheckContent(types, assets, {dir / "gone.json"});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.text.find("gone.json"), std::string::npos);
}

}  // namespace
}  // namespace fb::test
