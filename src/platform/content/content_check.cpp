#include "platform/content/content_check.h"

#include <algorithm>

#include "platform/content/content_files.h"

namespace fs = std::filesystem;

namespace fb {

namespace {

constexpr int kBroken = 2;

// One spelling per file on disk, to see whether two names are the same file.
fs::path Identity(const std::string& name) {
    std::error_code ec;
    fs::path p = fs::weakly_canonical(fs::absolute(name, ec), ec);
    return ec ? fs::path(name).lexically_normal() : p;
}

CheckReport Broken(std::string text) {
    return {kBroken, std::move(text) + "\n", std::nullopt};
}

}  // namespace

CheckReport CheckContent(const TypeRegistry& types, const fs::path& assetsDir,
                         const std::vector<fs::path>& files) {
    std::string error;
    std::vector<ContentFile> all = ReadContentFolder(assetsDir, error);
    if (!error.empty()) return Broken(error);
    std::vector<ContentFile> given = ReadContentFiles(files, error);
    if (!error.empty()) return Broken(error);

    for (auto& g : given) {
        fs::path id = Identity(g.name);
        auto same = std::find_if(all.begin(), all.end(),
                                 [&](const ContentFile& f) { return Identity(f.name) == id; });
        if (same != all.end())
            *same = std::move(g);
        else
            all.push_back(std::move(g));
    }

    // Every scene of the folder is checked, each with the shared templates.
    LoadResult result = ValidateContent(types, all);
    for (const std::string& name : SceneNames(all)) {
        if (!result.ok) break;
        result = ValidateContent(types, all, name);
    }
    if (result.ok) return {};
    CheckReport report = Broken(result.problem.Message());
    report.problem = result.problem;
    return report;
}

}  // namespace fb
