// Two game processes on one settings file: saves at the same moment never fail
// for each other, keep each other's keys and never lower a stored maximum.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "platform/storage/file_settings.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

class SettingsProcessesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("fusebox-settings-procs-" + std::to_string(::getpid()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        file = dir / "settings.json";
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `body` in `count` child processes that start together; each child's
    // exit code is the number of warnings its store logged. Returns their sum.
    template <typename Body>
    int RunTogether(int count, Body body) {
        int start[2];
        EXPECT_EQ(::pipe(start), 0);
        std::vector<pid_t> children;
        for (int i = 0; i < count; ++i) {
            pid_t child = ::fork();
            if (child == 0) {
                ::close(start[1]);
                char byte;
                (void)!::read(start[0], &byte, 1);  // returns when the parent closes the pipe
                Log log;
                log.capture = true;
                log.sink = [](const LogEntry&) {};
                body(i, log);
                ::_exit(std::min(log.Count(LogLevel::Warning), 100));
            }
            children.push_back(child);
        }
        ::close(start[0]);
        ::close(start[1]);
        int warnings = 0;
        for (pid_t child : children) {
            int status = 0;
            EXPECT_EQ(::waitpid(child, &status, 0), child);
            EXPECT_TRUE(WIFEXITED(status));
            warnings += WEXITSTATUS(status);
        }
        return warnings;
    }

    fs::path dir;
    fs::path file;
};

TEST_F(SettingsProcessesTest, SavesAtTheSameMomentNeverFailForEachOther) {
    const int warnings = RunTogether(4, [&](int i, Log& log) {
        FileSettings settings(file, log);
        for (int n = 1; n <= 300; ++n)
            settings.SetInt("p" + std::to_string(i), n);
    });
    EXPECT_EQ(warnings, 0) << "a save failed because another process saved";
    Log log;
    log.capture = true;
    FileSettings after(file, log);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    for (const auto& entry : fs::directory_iterator(dir)) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(name == "settings.json" || name == "settings.json.lock")
            << "a temporary file was left: " << name;
    }
}

// Each process plays as the game does: a score is stored when it beats the
// best the process knows of. One process reaches 1000 quickly; the others
// keep storing smaller scores for longer. The stored best, read again and
// again while they play, never goes down, and each process's own key is kept.
TEST_F(SettingsProcessesTest, SavesAtOnceNeverLowerAStoredMaximum) {
    std::atomic<bool>* done = static_cast<std::atomic<bool>*>(
        ::mmap(nullptr, sizeof(std::atomic<bool>), PROT_READ | PROT_WRITE,
               MAP_SHARED | MAP_ANONYMOUS, -1, 0));
    new (done) std::atomic<bool>(false);
    pid_t watcher = ::fork();
    if (watcher == 0) {
        // Reads the file while the players save; exits 1 when the best went down.
        int best = 0;
        while (!done->load()) {
            std::map<std::string, int> now;
            std::string text, why;
            std::ifstream in(file);
            std::stringstream read;
            read << in.rdbuf();
            if (!ParseSettingsText(read.str(), now, why)) continue;  // not there yet
            if (now["HIGHSCORE"] < best) ::_exit(1);
            best = now["HIGHSCORE"];
        }
        ::_exit(0);
    }
    const int warnings = RunTogether(4, [&](int i, Log& log) {
        FileSettings settings(file, log);
        const int top = i == 0 ? 1000 : 300;
        for (int score = 1; score <= top; score += i == 0 ? 10 : 1) {
            if (score > settings.GetInt("HIGHSCORE")) settings.SetInt("HIGHSCORE", score);
            settings.SetInt("p" + std::to_string(i), score);
        }
    });
    done->store(true);
    int status = 0;
    ASSERT_EQ(::waitpid(watcher, &status, 0), watcher);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the stored best went down while the players saved";
    EXPECT_EQ(warnings, 0);
    Log log;
    FileSettings after(file, log);
    EXPECT_EQ(after.GetInt("HIGHSCORE"), 991);
    EXPECT_EQ(after.All(),
              (std::map<std::string, int>{
                  {"HIGHSCORE", 991}, {"p0", 991}, {"p1", 300}, {"p2", 300}, {"p3", 300}}));
    ::munmap(done, sizeof(std::atomic<bool>));
}

// A reset lowers a maximum on purpose: that still counts.
TEST_F(SettingsProcessesTest, LoweringAMaximumOnPurposeStillLowersIt) {
    Log log;
    FileSettings first(file, log);
    first.SetInt("PlayerOverallProgressNormal", 7);
    FileSettings second(file, log);
    second.SetInt("PlayerOverallProgressNormal", 0);
    first.SetInt("other", 1);
    EXPECT_EQ(FileSettings(file, log).GetInt("PlayerOverallProgressNormal"), 0);
    EXPECT_EQ(first.GetInt("PlayerOverallProgressNormal"), 0) << "memory follows the merge";
}

}  // namespace
}  // namespace fb
