// Two game processes on one settings file: saves at the same moment never fail
// for each other.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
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
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename(), "settings.json") << "a temporary file was left";
}

}  // namespace
}  // namespace fb
