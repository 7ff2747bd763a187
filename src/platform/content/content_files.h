#pragma once
// Reading content files from disk for the loader (engine/content/loader.h).
#include <filesystem>
#include <string>
#include <vector>

#include "engine/content/loader.h"

namespace fb {

// Every *.json file below `assetsDir`, sorted by its path inside the folder so
// that loads repeat exactly. Names are relative to the working directory when
// the file lies below it, else the folder as given joined with the file's path.
// On failure returns nothing and sets `error` to a message naming the file.
std::vector<ContentFile> ReadContentFolder(const std::filesystem::path& assetsDir,
                                           std::string& error);

// The given files, in the given order, named as given (`fusebox --check FILE...`).
std::vector<ContentFile> ReadContentFiles(const std::vector<std::filesystem::path>& paths,
                                          std::string& error);

}  // namespace fb
