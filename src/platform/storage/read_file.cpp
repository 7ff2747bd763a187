/*
 * Opens a path, inspects the descriptor it got, and copies the bytes into the caller's string
 * until end of file or the limit. Each refusal or system error returns early with a status and a
 * reason in words, which callers can put in a warning.
 */
#include "platform/storage/read_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace fb {

std::string SizeInWords(size_t bytes) {
    constexpr size_t kMB = 1024 * 1024;
    // Only exact multiples become MB, so a limit is never rounded: 1048576 gives "1 MB", 1048577
    // gives "1048577 bytes".
    if (bytes >= kMB && bytes % kMB == 0) return std::to_string(bytes / kMB) + " MB";
    return std::to_string(bytes) + " bytes";
}

ReadResult ReadRegularFile(const std::filesystem::path& path, size_t maxBytes, std::string& text) {
    text.clear();
    // O_NONBLOCK: opening a pipe with no writer must not hang; regular files ignore it.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        const int err = errno;
        if (err == ENOENT || err == ENOTDIR) return {ReadStatus::Missing, "it does not exist"};
        return {ReadStatus::Failed, std::strerror(err)};
    }
    // Closes the descriptor on every return below; the result, with its errno text, is built
    // before this destructor runs.
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    struct stat info {};
    if (::fstat(fd, &info) != 0) return {ReadStatus::Failed, std::strerror(errno)};
    if (S_ISDIR(info.st_mode)) return {ReadStatus::NotRegular, "it is a folder, not a file"};
    if (!S_ISREG(info.st_mode))
        return {ReadStatus::NotRegular, "it is a device, a pipe or a socket, not a regular file"};
    const std::string limit = "more than the limit of " + SizeInWords(maxBytes);
    if (static_cast<unsigned long long>(info.st_size) > maxBytes)
        return {ReadStatus::TooLarge, "it is " + std::to_string(info.st_size) + " bytes, " + limit};
    // The file may grow while it is read: never take more than the limit.
    text.reserve(static_cast<size_t>(info.st_size));
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return {ReadStatus::Failed, std::strerror(errno)};
        if (n == 0) break;
        text.append(buffer, static_cast<size_t>(n));
        // Checked after each append, so text can pass the limit by at most one buffer before it is
        // dropped.
        if (text.size() > maxBytes) {
            text.clear();
            return {ReadStatus::TooLarge, "it grew while it was read, " + limit};
        }
    }
    return {};
}

}  // namespace fb
