// The settings store survives being killed at any moment of a save: a child
// process saves in a loop and is killed with SIGKILL at random moments, again
// and again. After each kill the file parses and holds exactly the values of
// one of the saves, never a mix and never less than the last save seen.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "platform/storage/file_settings.h"

namespace fb {
namespace {

namespace fs = std::filesystem;

// Save n writes n into key "k<n % kKeys>": the whole store after save n is
// known, so a file can be checked against the save it claims to be.
constexpr int kKeys = 64;
constexpr int kKills = 150;

std::string Key(int n) {
    return "k" + std::to_string(n % kKeys);
}

// The store as it is after save n (saves 1..n, every key present from the start).
std::map<std::string, int> AfterSave(int n) {
    std::map<std::string, int> values;
    for (int k = 0; k < kKeys; ++k)
        values["k" + std::to_string(k)] = 0;
    for (int i = std::max(1, n - kKeys + 1); i <= n; ++i)
        values[Key(i)] = i;
    return values;
}

// The child: continues from the last save on disk, forever, until killed. It
// says on `ready` when it has read the file, so that the kill falls among saves.
[[noreturn]] void SaveForever(const fs::path& file, int ready) {
    Log log;
    log.sink = [](const LogEntry&) {};
    FileSettings settings(file, log);
    int n = 0;
    for (auto& [key, value] : settings.All())
        n = std::max(n, value);
    const char byte = 1;
    (void)!::write(ready, &byte, 1);
    for (;;) {
        ++n;
        settings.SetInt(Key(n), n);
    }
}

TEST(SettingsKillTest, AKillDuringASaveLeavesTheOldOrTheNewFile) {
    const fs::path dir =
        fs::temp_directory_path() / ("fusebox-settings-kill-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path file = dir / "settings.json";
    {
        Log log;
        FileSettings first(file, log);
        for (int k = 0; k < kKeys; ++k)
            first.SetInt("k" + std::to_string(k), 0);
    }
    std::mt19937 random(2024);  // fixed: a failure repeats
    std::uniform_int_distribution<int> microseconds(0, 3000);
    int lastSave = 0, killedMidWay = 0;
    for (int kill = 0; kill < kKills; ++kill) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) SaveForever(file, ready[1]);
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1) << "the child starts saving";
        ::close(ready[0]);
        ::close(ready[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(microseconds(random)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the child saves until it is killed";
        for (const auto& entry : fs::directory_iterator(dir))
            killedMidWay += entry.path().filename().string().rfind("settings.json.tmp", 0) == 0;

        Log log;
        log.capture = true;
        log.sink = [](const LogEntry&) {};
        FileSettings after(file, log);
        ASSERT_EQ(log.Count(LogLevel::Warning), 0) << "kill " << kill << ": the file was damaged";
        int save = 0;
        for (auto& [key, value] : after.All())
            save = std::max(save, value);
        ASSERT_EQ(after.All(), AfterSave(save)) << "kill " << kill << ": a mix of two saves";
        ASSERT_GE(save, lastSave) << "kill " << kill << ": a finished save was lost";
        lastSave = save;
    }
    EXPECT_FALSE(fs::exists(fs::path(file) += ".damaged"));
    EXPECT_GT(lastSave, 0) << "the children saved";
    RecordProperty("killedDuringAWrite", killedMidWay);
    fs::remove_all(dir);
}

}  // namespace
}  // namespace fb
