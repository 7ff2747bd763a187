#include "platform/content/content_check.h"

#include <map>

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

    // Each file's identity is worked out once: comparing every pair took
    // seconds for a few thousand files.
    std::map<fs::path, size_t> byIdentity;
    for (size_t i = 0; i < all.size(); ++i)
        byIdentity.emplace(Identity(all[i].name), i);
    for (auto& g : given) {
        auto [it, fresh] = byIdentity.emplace(Identity(g.name), all.size());
        if (fresh)
            all.push_back(std::move(g));
        else
            all[it->second] = std::move(g);
    }

    // Every scene of the folder is checked, each with the shared templates.
    LoadResult result = ValidateEveryScene(types, all);
    if (result.ok) {
        // Warnings leave the exit status 0: the content plays, but looks wrong.
        CheckReport report;
        for (const ContentProblem& w : result.warnings)
            report.text += "warning: " + w.Message() + "\n";
        return report;
    }
    CheckReport report = Broken(result.problem.Message());
    report.problem = result.problem;
    return report;
}

}  // namespace fb
