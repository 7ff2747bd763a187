// The layers the build keeps apart: app -> game -> engine <- platform. Every
// library sees the whole source tree as its include path, so nothing but this
// test stops an engine file from including a game header. It reads the
// project's own includes (the quoted ones) of every file under src/ and fails
// on any that runs up a layer or around one, and on game folders whose
// headers include each other in a circle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fb::test {
namespace {

namespace fs = std::filesystem;

// Source file (relative to src/, "game/modules/wire_script.cpp") -> the project
// headers it includes.
using IncludeMap = std::map<std::string, std::vector<std::string>>;

IncludeMap ReadIncludes(const fs::path& src) {
    static const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+)")re");
    IncludeMap out;
    for (const auto& entry : fs::recursive_directory_iterator(src)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".h" && ext != ".cpp") continue;
        std::vector<std::string>& includes = out[fs::relative(entry.path(), src).generic_string()];
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);) {
            std::smatch m;
            if (std::regex_search(line, m, quoted)) includes.push_back(m[1]);
        }
    }
    return out;
}

std::string Layer(const std::string& path) {
    return path.substr(0, path.find('/'));
}

// The folder of a game file ("modules" for game/modules/wire_script.h); empty
// for the files at the top of game/, which every folder may use.
std::string GameFolder(const std::string& path) {
    const size_t first = path.find('/'), second = path.find('/', first + 1);
    return second == std::string::npos ? "" : path.substr(first + 1, second - first - 1);
}

const IncludeMap& Includes() {
    static const IncludeMap map = ReadIncludes(fs::path(FUSEBOX_TESTS_DIR) / ".." / "src");
    return map;
}

TEST(SourceLayersTest, NoIncludeRunsUpALayerOrAroundOne) {
    const std::map<std::string, std::set<std::string>> mayInclude = {
        {"engine", {"engine"}},
        {"game", {"engine", "game"}},
        {"platform", {"engine", "platform"}},
        {"app", {"engine", "game", "platform", "app"}},
    };
    ASSERT_GT(Includes().size(), 100u) << "the source tree was not found";
    for (const auto& [file, includes] : Includes()) {
        const auto allowed = mayInclude.find(Layer(file));
        ASSERT_NE(allowed, mayInclude.end()) << file << " is in no known layer";
        for (const std::string& header : includes) {
            const std::string target = Layer(header);
            if (!mayInclude.count(target)) continue;  // a header beside the file, or a library's
            EXPECT_TRUE(allowed->second.count(target)) << file << " includes " << header << ": "
                                                       << Layer(file) << " may not use " << target;
        }
    }
}

TEST(SourceLayersTest, GameFoldersHeadersIncludeNoCircle) {
    // Folder -> the folders its headers include.
    std::map<std::string, std::set<std::string>> uses;
    for (const auto& [file, includes] : Includes()) {
        if (Layer(file) != "game" || !file.ends_with(".h")) continue;
        const std::string from = GameFolder(file);
        for (const std::string& header : includes) {
            const std::string to = GameFolder(header);
            if (Layer(header) == "game" && !from.empty() && !to.empty() && from != to)
                uses[from].insert(to);
        }
    }
    // Depth-first search; `path` is the chain being followed.
    std::set<std::string> done;
    std::vector<std::string> path;
    std::function<void(const std::string&)> visit = [&](const std::string& folder) {
        if (done.count(folder)) return;
        for (size_t i = 0; i < path.size(); ++i) {
            if (path[i] != folder) continue;
            std::string circle;
            for (size_t k = i; k < path.size(); ++k)
                circle += path[k] + " -> ";
            ADD_FAILURE() << "game headers include each other in a circle: " << circle << folder;
            return;
        }
        path.push_back(folder);
        for (const std::string& next : uses[folder])
            visit(next);
        path.pop_back();
        done.insert(folder);
    };
    for (const auto& entry : uses)
        visit(entry.first);
}

TEST(SourceLayersTest, NoGameFileIncludesASiblingsHeaderThatIncludesItBack) {
    const IncludeMap& all = Includes();
    for (const auto& [file, includes] : all) {
        if (Layer(file) != "game" || GameFolder(file).empty()) continue;
        for (const std::string& header : includes) {
            const auto target = all.find(header);
            if (target == all.end() || GameFolder(header).empty() ||
                GameFolder(header) == GameFolder(file))
                continue;
            for (const std::string& back : target->second)
                EXPECT_FALSE(Layer(back) == "game" && GameFolder(back) == GameFolder(file))
                    << file << " includes " << header << ", which includes " << back;
        }
    }
}

}  // namespace
}  // namespace fb::test
