#include "platform/content/content_files.h"

#include <algorithm>

#include "engine/printable_text.h"
#include "platform/storage/read_file.h"

namespace fs = std::filesystem;

namespace fb {

namespace {

// Content files are small (the game's largest is well under 1 MB); the bound
// keeps a device or a huge file from being read without end.
constexpr size_t kMaxContentFileBytes = 64 * 1024 * 1024;

bool ReadText(const fs::path& path, const std::string& name, std::string& text,
              std::string& error) {
    const ReadResult read = ReadRegularFile(path, kMaxContentFileBytes, text);
    if (read.ok()) return true;
    error = "cannot read " + PrintableText(name) + ": " + read.reason;
    return false;
}

// The name shown in messages: short and clickable when the file is below the
// working directory, else as the caller gave it. Paths are compared as text
// (lexically): resolving links would cost system calls for every file read.
std::string DisplayName(const fs::path& path, const fs::path& workingDir) {
    if (path.is_absolute() && !workingDir.empty()) {
        fs::path rel = path.lexically_normal().lexically_relative(workingDir);
        if (!rel.empty() && *rel.begin() != "..") return rel.generic_string();
    }
    return path.generic_string();
}

}  // namespace

std::vector<ContentFile> ReadContentFolder(const fs::path& assetsDir, std::string& error) {
    std::error_code ec;
    if (!fs::is_directory(assetsDir, ec)) {
        error = "cannot read the content folder " + assetsDir.generic_string() + ": " +
                (ec ? ec.message() : "it is not a folder");
        return {};
    }
    std::vector<fs::path> inside;
    fs::recursive_directory_iterator it(assetsDir, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (it->path().extension() == ".json" && !it->is_directory(typeError))
            inside.push_back(it->path().lexically_relative(assetsDir));
    }
    if (ec) {
        error =
            "cannot read the content folder " + assetsDir.generic_string() + ": " + ec.message();
        return {};
    }
    // A game without content cannot start: an empty folder is a wrong --assets.
    if (inside.empty()) {
        error =
            "the content folder " + assetsDir.generic_string() + " holds no content files (.json)";
        return {};
    }
    std::sort(inside.begin(), inside.end(), [](const fs::path& a, const fs::path& b) {
        return a.generic_string() < b.generic_string();
    });
    std::vector<ContentFile> files;
    std::error_code noWorkingDir;
    const fs::path workingDir = fs::current_path(noWorkingDir).lexically_normal();
    for (auto& rel : inside) {
        fs::path path = assetsDir / rel;
        ContentFile file{DisplayName(path, workingDir), {}};
        if (!ReadText(path, file.name, file.text, error)) return {};
        files.push_back(std::move(file));
    }
    return files;
}

std::vector<ContentFile> ReadContentFiles(const std::vector<fs::path>& paths, std::string& error) {
    std::vector<ContentFile> files;
    for (auto& path : paths) {
        ContentFile file{path.generic_string(), {}};
        if (!ReadText(path, file.name, file.text, error)) return {};
        files.push_back(std::move(file));
    }
    return files;
}

}  // namespace fb
