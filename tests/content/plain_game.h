#pragma once
// The built-in bombs, ranks and screens under the plain controller, which
// starts play straight from its menu: a copy of assets/ in a temporary folder
// whose scene is tests/content/plain_game.json. Scripted runs of single bombs,
// the soak test and the rendered runs play it.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

namespace fb::test {

inline std::string PlainGame() {
    namespace fs = std::filesystem;
    static const std::string dir = [] {
        // One folder per test process: ctest runs them side by side.
        fs::path d =
            fs::path(testing::TempDir()) / ("fusebox_plain_game_" + std::to_string(getpid()));
        fs::remove_all(d);
        fs::copy(fs::path(FUSEBOX_TESTS_DIR) / "../assets", d, fs::copy_options::recursive);
        fs::remove_all(d / "scenes");
        fs::create_directories(d / "scenes");
        fs::copy_file(fs::path(FUSEBOX_TESTS_DIR) / "content/plain_game.json",
                      d / "scenes/game.json");
        return d.string();
    }();
    return dir;
}

}  // namespace fb::test
