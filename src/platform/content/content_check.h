#pragma once
// `fusebox --check FILE...`: do these content files load with the built-in ones?
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/loader.h"

namespace fb {

struct CheckReport {
    int exitCode = 0;  // 0: everything loads; 2: a file is broken or cannot be read
    // What to print: the problem's line, or one "warning: " line per warning;
    // empty when all is well.
    std::string text;
    std::optional<ContentProblem> problem;  // the first content problem, if that is the cause
};

// Loads the built-in content below `assetsDir` together with `files` into a
// throwaway scene that runs no lifecycle step. A given file with the same path
// as a built-in one takes its place, so an edited built-in file is checked as
// edited; other given files are added after the built-in ones.
CheckReport CheckContent(const TypeRegistry& types, const std::filesystem::path& assetsDir,
                         const std::vector<std::filesystem::path>& files);

}  // namespace fb
