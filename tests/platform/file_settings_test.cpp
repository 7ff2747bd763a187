// The settings file: values survive a restart, writes are atomic, and a damaged
// or unreachable file costs the player nothing already on disk.
#include "platform/storage/file_settings.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace fb {
namespace {

namespace fs = std::filesystem;
using Values = std::map<std::string, int>;

// Reads bytes unchanged, including NUL bytes and line ends, so that copies can be compared
// exactly. A file that cannot be opened gives an empty string.
std::string ReadText(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Replaces the old content, and the stream closes before the function returns. The parent
// directory must already exist, since a failed open goes unnoticed here.
void WriteText(const fs::path& path, const std::string& text) {
    std::ofstream(path, std::ios::binary) << text;
}

// Appends to the file name without a separator, where "/" would add a path element:
// "settings.json" becomes "settings.json.tmp". The path is taken by value, so the caller's stays
// as it was.
fs::path WithSuffix(fs::path path, const std::string& suffix) {
    return path += suffix;
}

// The temporary files of a save standing next to `file` ("<name>.tmp...").
int Temporaries(const fs::path& file) {
    int count = 0;
    const std::string prefix = file.filename().string() + ".tmp";
    // rfind from position 0 tests for a leading prefix, and each match adds 1. The iterator throws
    // if the parent directory is missing.
    for (const auto& entry : fs::directory_iterator(file.parent_path()))
        count += entry.path().filename().string().rfind(prefix, 0) == 0;
    return count;
}

// A fresh temporary directory per test, removed afterwards.
class FileSettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string name = ::testing::UnitTest::GetInstance()->current_test_info()->name();
        dir = fs::temp_directory_path() /
              ("fusebox-settings-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
        log.capture = true;
        // The empty sink only silences the output. Tests read the captured entries through Count
        // and Contains.
        log.sink = [](const LogEntry&) {};  // keep test output quiet
    }
    void TearDown() override {
        std::error_code ec;
        // One test takes away the directory's write permission, and without it the files inside
        // could not be removed. The error_code overloads keep a failed cleanup from throwing.
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(dir, ec);
    }

    fs::path dir;
    fs::path file;
    // Shared by the FileSettings objects a test opens on it, so warning counts add up across
    // reopenings.
    Log log;
};

TEST_F(FileSettingsTest, ValuesSurviveReopeningInANewDirectory) {
    // Neither "a" nor "b" exists yet, so the first save has to create both directories.
    file = dir / "a" / "b" / "settings.json";
    {
        FileSettings settings(file, log);
        EXPECT_TRUE(settings.All().empty());
        EXPECT_FALSE(fs::exists(file)) << "opening alone creates no file";
        settings.SetInt("volume", 80);
        settings.SetInt("low", INT_MIN);
        settings.SetInt("high", INT_MAX);
        settings.SetInt("gone", 5);
        settings.SetInt("volume", 70);
        settings.DeleteKey("gone");
    }
    // The first object is gone by now, so these values can come only from the disk.
    FileSettings reopened(file, log);
    EXPECT_EQ(reopened.All(), (Values{{"high", INT_MAX}, {"low", INT_MIN}, {"volume", 70}}));
    EXPECT_EQ(reopened.GetInt("missing"), 0);
    EXPECT_FALSE(reopened.HasKey("missing"));
    EXPECT_FALSE(reopened.HasKey("gone"));

    reopened.DeleteAll();
    // Opened while reopened is still alive, so the deletion must already have reached the disk and
    // not wait for the destructor.
    EXPECT_TRUE(FileSettings(file, log).All().empty());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(FileSettingsTest, HandWrittenFileWithBoundaryIntegersLoads) {
    WriteText(file, "{ \"min\": -2147483648, \"max\": 2147483647, \"zero\": 0 }");
    FileSettings settings(file, log);
    EXPECT_EQ(settings.All(), (Values{{"max", INT_MAX}, {"min", INT_MIN}, {"zero", 0}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(FileSettingsTest, EveryChangeLeavesACompleteFileAndNoTemporary) {
    FileSettings settings(file, log);
    // Run after each change with settings still open, so it sees what that change alone left on
    // disk. parse throws on a cut file, and the final comparison catches a file that is whole but
    // behind memory.
    auto expectComplete = [&] {
        EXPECT_EQ(Temporaries(file), 0);
        auto onDisk = nlohmann::json::parse(ReadText(file));
        ASSERT_TRUE(onDisk.is_object());
        EXPECT_EQ(onDisk.get<Values>(), settings.All());
    };
    settings.SetInt("a", 1);
    expectComplete();
    settings.SetInt("b", -2);
    expectComplete();
    settings.DeleteKey("a");
    expectComplete();
    // Deleting everything must leave an empty JSON object, not an empty file, which would count as
    // damaged when next opened.
    settings.DeleteAll();
    expectComplete();
}

TEST_F(FileSettingsTest, StaleTemporaryFromACrashLosesToTheGoodFile) {
    FileSettings(file, log).SetInt("level", 3);
    // The text breaks off inside a string and holds a different level, so using it would show up
    // either as a warning or as 9 instead of 3.
    WriteText(WithSuffix(file, ".tmp"), "{\"level\": 9, \"cut sh");  // write cut by a crash

    FileSettings settings(file, log);
    EXPECT_EQ(settings.GetInt("level"), 3);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);

    // The leftover must not block later saves either.
    settings.SetInt("level", 4);
    EXPECT_EQ(FileSettings(file, log).GetInt("level"), 4);
}

// Links or files planted where a save might put its temporary file are never
// written through or replaced: the save picks a name nobody else holds.
TEST_F(FileSettingsTest, ASaveNeverWritesThroughALinkOrAnExistingFile) {
    const fs::path victim = dir / "victim";
    WriteText(victim, "precious");
    fs::create_symlink(victim, WithSuffix(file, ".tmp"));
    // The names ending in ".0" to ".4" become links to the victim and ".5" a plain file, so a save
    // that tries these names in turn meets both kinds of obstacle. A save that followed a link
    // would change "precious", and one that reused the plain file would change "planted".
    const std::string prefix = ".tmp." + std::to_string(::getpid()) + ".";
    for (int n = 0; n < 5; ++n)
        fs::create_symlink(victim, WithSuffix(file, prefix + std::to_string(n)));
    WriteText(WithSuffix(file, prefix + "5"), "planted");

    FileSettings settings(file, log);
    settings.SetInt("HIGHSCORE", 45);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_EQ(ReadText(victim), "precious");
    // symlink_status looks at the entry itself. Plain is_regular_file(file) would follow a link
    // and accept it.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file))) << "the file is not a link";
    EXPECT_EQ(FileSettings(file, log).GetInt("HIGHSCORE"), 45);
    EXPECT_EQ(ReadText(WithSuffix(file, prefix + "5")), "planted");
}

// Temporary files of processes that died mid-save are cleared by the next save.
TEST_F(FileSettingsTest, ASaveClearsTemporariesOfDeadProcessesOnly) {
    // Makes a process id that belongs to nobody: the child ends at once, with _exit so that it
    // runs none of the test program's exit handlers. waitpid then reaps it, because an unreaped
    // child still holds its id and would look alive.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ASSERT_EQ(::waitpid(dead, nullptr, 0), dead);
    const fs::path stale = WithSuffix(file, ".tmp." + std::to_string(dead) + ".0");
    // The parent of the test process is still running, so its file may belong to a save in
    // progress and must stay.
    const fs::path live = WithSuffix(file, ".tmp." + std::to_string(::getppid()) + ".0");
    WriteText(stale, "{\"cut");
    WriteText(live, "{\"writing");
    FileSettings(file, log).SetInt("a", 1);
    EXPECT_FALSE(fs::exists(stale));
    EXPECT_TRUE(fs::exists(live));
}

TEST_F(FileSettingsTest, DamagedFileIsSetAsideWithAWarning) {
    struct Case {
        // A std::string and not a char pointer, because one case has a NUL byte in the middle.
        std::string text;
        const char* reason;  // a fragment of the warning
        Values kept = {};    // the valid values, still in play
        int badKeys = 0;     // values of the wrong type, one warning each
    };
    // Columns count from 1. {"a": 7} is 8 bytes, so the NUL after it is at column 9; that literal
    // needs its length, 13, or it would end at the NUL. In the deep case the object is level 1 and
    // the first '[' stands at column 7 as level 2, so level 17 is reached at column 22. The two
    // large integers lie one beyond INT_MAX and one below INT_MIN.
    const Case cases[] = {
        {"not json at all", "syntax error"},
        {"", "syntax error"},
        {"{\"a\": 1, ", "syntax error"},
        {"[1, 2]", "found array"},
        {std::string("{\"a\": 7}\0{\"garbage", 13), "a NUL byte at line 1, column 9"},
        {"{\"a\": 1, \"b\": \"two\", \"c\": 3}",
         "key \"b\" holds \"two\"",
         {{"a", 1}, {"c", 3}},
         1},
        {"{\"a\": 1.5}", "key \"a\" holds 1.5", {}, 1},
        {"{\"a\": true}", "key \"a\" holds true", {}, 1},
        {"{\"a\": {\"b\": 1}}", "key \"a\"", {}, 1},
        {"{\"HIGHSCORE\": {}, \"PlayerOverallProgressNormal\": 4}",
         "key \"HIGHSCORE\" holds an object",
         {{"PlayerOverallProgressNormal", 4}},
         1},
        {"{\"a\": 2147483648, \"b\": []}", "fits in 32 bits", {}, 2},
        {"{\"a\": -2147483649}", "fits in 32 bits", {}, 1},
        // A value 50,000 levels deep: printing it for this warning overflowed the stack.
        {"{\"a\": " + std::string(50000, '[') + std::string(50000, ']') + "}",
         "nested more than 16 levels deep at line 1, column 22"},
        {"{\"\\u001b[2J\": \"x\"}", "key \"\\x1b[2J\" holds \"x\"", {}, 1},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // A directory per case, because a second damaged file in the same place would be set aside
        // under another name than ".damaged".
        fs::path path = dir / std::to_string(index++) / "settings.json";
        fs::create_directories(path.parent_path());
        WriteText(path, c.text);
        // A fresh log per case, so the count below covers this file alone.
        Log caseLog;
        caseLog.capture = true;
        caseLog.sink = [](const LogEntry&) {};

        FileSettings settings(path, caseLog);
        EXPECT_EQ(settings.All(), c.kept);
        // One warning for the file plus one for each bad key: the case with "two" gives 2, the one
        // with 2147483648 and [] gives 3, and a syntax error gives 1.
        EXPECT_EQ(caseLog.Count(LogLevel::Warning), 1 + c.badKeys);
        EXPECT_EQ(FileSettings(path, caseLog).All(), c.kept) << "the valid values are saved again";
        EXPECT_TRUE(caseLog.Contains("SETTINGS: settings file " + path.string() + " is damaged"));
        EXPECT_TRUE(caseLog.Contains(c.reason)) << caseLog.entries.front().text.substr(0, 300);
        fs::path aside = WithSuffix(path, ".damaged");
        EXPECT_TRUE(caseLog.Contains("set aside as " + aside.string()));
        // The copy must match byte for byte, so a player's file can still be recovered by hand.
        EXPECT_EQ(ReadText(aside), c.text);

        settings.SetInt("a", 7);
        EXPECT_EQ(FileSettings(path, caseLog).GetInt("a"), 7);
        EXPECT_EQ(ReadText(aside), c.text) << "the set-aside copy is left alone";
    }
}

// Counts and progress cannot be negative: such a value is taken as 0 with a
// warning naming the key, and the file is mended.
TEST_F(FileSettingsTest, NegativeProgressIsTakenAsZeroWithAWarning) {
    WriteText(file,
              "{\"PlayerOverallProgressNormal\": -5, \"HIGHSCORE\": 12, \"volume\": -3, "
              "\"HighestEndlessBombCountAssisted\": -2}");
    FileSettings settings(file, log);
    // The rule goes by key: the two progress counts become 0, while volume keeps its -3. Hence two
    // warnings for three negative values.
    EXPECT_EQ(settings.All(), (Values{{"HIGHSCORE", 12},
                                      {"HighestEndlessBombCountAssisted", 0},
                                      {"PlayerOverallProgressNormal", 0},
                                      {"volume", -3}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    EXPECT_TRUE(log.Contains("key \"PlayerOverallProgressNormal\" holds -5"));
    EXPECT_TRUE(log.Contains("key \"HighestEndlessBombCountAssisted\" holds -2"));
    // Opens the file again with the same log. The count checked next would grow if a negative
    // value were still on disk.
    EXPECT_EQ(FileSettings(file, log).GetInt("PlayerOverallProgressNormal"), 0);
    EXPECT_EQ(log.Count(LogLevel::Warning), 2) << "the file was mended";
}

TEST_F(FileSettingsTest, LaterDamageNeverOverwritesAnEarlierSetAsideCopy) {
    const std::string texts[] = {"first junk", "[\"second\"]", "{\"third\": null}"};
    for (const std::string& text : texts) {
        WriteText(file, text);
        // Opening is enough to set the file aside; no value has to be changed. Each round then
        // writes new junk to the original path, and the copies must take the names ".damaged",
        // ".damaged.1" and ".damaged.2" in order. The third text is valid JSON, but its null is
        // not an integer.
        FileSettings settings(file, log);
    }
    EXPECT_EQ(ReadText(WithSuffix(file, ".damaged")), texts[0]);
    EXPECT_EQ(ReadText(WithSuffix(file, ".damaged.1")), texts[1]);
    EXPECT_EQ(ReadText(WithSuffix(file, ".damaged.2")), texts[2]);
    EXPECT_TRUE(log.Contains("set aside as " + WithSuffix(file, ".damaged.2").string()));
}

// A plain file stands where the settings directory should be, which blocks
// writing even for root.
TEST_F(FileSettingsTest, FailedWritesKeepValuesInMemoryAndRetry) {
    fs::path blocker = dir / "data";
    WriteText(blocker, "a plain file");
    file = blocker / "settings.json";

    FileSettings settings(file, log);
    settings.SetInt("volume", 5);
    settings.SetInt("music", 1);
    EXPECT_EQ(settings.All(), (Values{{"music", 1}, {"volume", 5}}));
    // Both SetInt calls failed to save, yet the second adds no warning.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1) << "one warning per run of failures";
    EXPECT_TRUE(log.Contains("SETTINGS: could not save settings"));

    // With the plain file gone, the next save can create the directory. It writes the whole set of
    // values, so volume comes back too although only music is set again.
    fs::remove(blocker);
    settings.SetInt("music", 1);  // unchanged, but the file is behind memory
    EXPECT_EQ(FileSettings(file, log).All(), (Values{{"music", 1}, {"volume", 5}}));
}

// A save that failed (a full disk) is tried again without waiting for another
// change: when the game loses focus (Flush) and at exit.
TEST_F(FileSettingsTest, APendingSaveIsTriedAgainOnFlushAndAtExit) {
    fs::path blocker = dir / "data";
    file = blocker / "settings.json";
    // The first round saves through Flush. The second leaves it to the destructor at the end of
    // the inner scope.
    for (bool atExit : {false, true}) {
        SCOPED_TRACE(atExit ? "at exit" : "on flush");
        WriteText(blocker, "a plain file");
        {
            FileSettings settings(file, log);
            settings.SetInt("HIGHSCORE", 45);
            EXPECT_TRUE(settings.SavePending());
            fs::remove(blocker);  // space is freed
            if (!atExit) {
                settings.Flush();
                EXPECT_FALSE(settings.SavePending());
            }
        }
        EXPECT_EQ(FileSettings(file, log).GetInt("HIGHSCORE"), 45);
        // By now the save has made a directory of this name, which must go before the next round
        // can put a plain file there.
        fs::remove_all(blocker);
    }
}

TEST_F(FileSettingsTest, UnwritableDirectoryLogsTheErrorAndKeepsValues) {
    // Root is not stopped by permission bits, so the save would succeed and there would be no
    // failure to observe.
    if (::geteuid() == 0) GTEST_SKIP() << "root can write anywhere";
    FileSettings(file, log).SetInt("kept", 1);
    // The directory can still be listed and entered, but no file can be created or renamed in it.
    // The settings file itself stays writable, so the last check also shows that a failed save
    // does not fall back to writing it in place.
    fs::permissions(dir, fs::perms::owner_read | fs::perms::owner_exec);

    FileSettings settings(file, log);
    settings.SetInt("volume", 6);
    EXPECT_EQ(settings.All(), (Values{{"kept", 1}, {"volume", 6}}));
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    // The warning must carry the system's own reason, here the text for EACCES.
    EXPECT_TRUE(log.Contains(std::strerror(EACCES)));
    EXPECT_EQ(nlohmann::json::parse(ReadText(file)).get<Values>(), (Values{{"kept", 1}}))
        << "the old file is untouched";
}

// A settings path that exists but cannot be read is never replaced: the values
// stay in memory for this run.
TEST_F(FileSettingsTest, UnreadableFileIsNeverOverwritten) {
    // A directory stands where the file should be. It exists but cannot be read as a file, for
    // root either, and with "inside" in it a rename could not replace it.
    fs::create_directories(file / "inside");
    FileSettings settings(file, log);
    EXPECT_TRUE(log.Contains("could not be read"));
    EXPECT_FALSE(settings.Persistent());

    settings.SetInt("a", 1);
    EXPECT_EQ(settings.GetInt("a"), 1);
    EXPECT_TRUE(fs::is_directory(file / "inside"));
    // No temporary is left behind by the change, which stays in memory.
    EXPECT_EQ(Temporaries(file), 0);
}

// Restores one environment variable when the scope ends.
class EnvGuard {
public:
    explicit EnvGuard(const char* name) : name(name) {
        const char* value = std::getenv(name);
        // Copied, because the pointer from getenv may become invalid once the variable is changed.
        if (value) saved = value;
        // Tells an unset variable from an empty one. Both leave saved empty, but the first must be
        // unset again and the second set to "".
        had = value != nullptr;
    }
    ~EnvGuard() { Set(had ? saved.c_str() : nullptr); }
    void Set(const char* value) {
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }

private:
    // Keeps the pointer and not a copy, so the name must outlive the guard. String literals do.
    const char* name;
    std::string saved;
    bool had = false;
};

TEST(DefaultSettingsPath, PrefersXdgDataHomeThenHomeThenTheWorkingDirectory) {
    struct Case {
        const char* dataHome;  // nullptr: unset
        const char* home;
        const char* expected;
    };
    // An empty or relative XDG_DATA_HOME counts as unset, so HOME decides. An empty HOME is
    // treated like a missing one, which leaves the working directory, with a file name that
    // carries the program's name because no folder does.
    const Case cases[] = {
        {"/data", "/home/u", "/data/fusebox/settings.json"},
        {nullptr, "/home/u", "/home/u/.local/share/fusebox/settings.json"},
        {"", "/home/u", "/home/u/.local/share/fusebox/settings.json"},
        {"relative/dir", "/home/u", "/home/u/.local/share/fusebox/settings.json"},
        {nullptr, "", "./fusebox-settings.json"},
        {nullptr, nullptr, "./fusebox-settings.json"},
    };
    // Both guards are made before the loop and put the old values back when the test ends, even
    // after a failed check, so later tests see the real environment.
    EnvGuard dataHome("XDG_DATA_HOME");
    EnvGuard home("HOME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        dataHome.Set(c.dataHome);
        home.Set(c.home);
        EXPECT_EQ(DefaultSettingsPath(), fs::path(c.expected));
    }
}

}  // namespace
}  // namespace fb
