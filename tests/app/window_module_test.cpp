// The program opens its window module only when something is drawn: runs
// without a window load no video, GL or audio library.
#include <gtest/gtest.h>

#include "run_fusebox.h"

#include <fstream>
#include <string>

namespace fb::test {
namespace {

const std::string kDemo = std::string(FUSEBOX_TESTS_DIR) + "/content/demo";

// The shared objects the dynamic loader opened for a run, as it reports them
// (without what the sanitizer runs preload for their own reasons).
std::string LoadedLibraries(const std::string& args) {
    return RunProgram("env -u LD_PRELOAD LD_DEBUG=libs " + std::string(FUSEBOX_BINARY),
                      args + " 2>&1")
        .out;
}

TEST(WindowModuleTest, RunsWithoutAWindowLoadNoWindowLibrary) {
    const std::string script = testing::TempDir() + "fusebox_module_script.txt";
    std::ofstream(script) << "frames 2\n";
    const std::string runs[] = {"--assets " + kDemo + " --headless --frames 2",
                                "--assets " + kDemo + " --headless --script " + script,
                                "--check " + kDemo + "/scenes/demo.json", "--help"};
    for (const std::string& args : runs) {
        const std::string loaded = LoadedLibraries(args);
        ASSERT_NE(loaded.find("libc.so"), std::string::npos) << "no loader report: " << loaded;
        for (const char* library : {"libSDL2", "libGL", "libopenal", "libX11", "fusebox_window"})
            EXPECT_EQ(loaded.find(library), std::string::npos) << args << " loads " << library;
    }
#ifdef FUSEBOX_HAS_DESKTOP
    const std::string drawn =
        LoadedLibraries("--assets " + kDemo + " --script " + script + " --render --screen 90x160");
    EXPECT_NE(drawn.find("fusebox_window.so"), std::string::npos) << drawn;
    EXPECT_NE(drawn.find("libSDL2"), std::string::npos) << drawn;
#endif
}

}  // namespace
}  // namespace fb::test
