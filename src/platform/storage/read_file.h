#pragma once
// Reading a whole input file (a content file, a script, the settings file)
// with a bound: only a regular file of at most `maxBytes` is read. A folder, a
// device such as /dev/zero, a pipe or a file that is too large is refused with
// a reason, instead of reading without end or running out of memory.
#include <cstddef>
#include <filesystem>
#include <string>

namespace fb {

enum class ReadStatus { Ok, Missing, NotRegular, TooLarge, Failed };

struct ReadResult {
    ReadStatus status = ReadStatus::Ok;
    std::string reason;  // unless Ok: what is wrong, in words ("it is a folder, not a file")
    bool ok() const { return status == ReadStatus::Ok; }
};

// Reads the file into `text` (replacing it). Missing: the file, or a folder on
// its way, does not exist.
ReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& text);

// "64 MB", "1 MB", "512 bytes": a limit in words.
std::string SizeInWords(size_t bytes);

}  // namespace fb
