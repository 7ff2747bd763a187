#include "platform/storage/file_settings.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/content/json_text.h"
#include "engine/printable_text.h"
#include "platform/storage/read_file.h"

namespace fb {

namespace fs = std::filesystem;
using Json = nlohmann::json;

namespace {

std::string ErrorText(int err) {
    return std::generic_category().message(err);
}

// A settings file holds a few dozen integers; anything near this size is not one.
constexpr size_t kMaxSettingsBytes = 1024 * 1024;
// Settings are one flat object; deeper nesting is damage, refused before parsing
// so that nothing walks it by recursion (a value 50,000 levels deep would
// overflow the stack while its message is written).
constexpr size_t kMaxSettingsDepth = 16;

// A short description of a value that is not an integer, for the warning:
// flat values as written (cut), lists and objects by kind only.
std::string DescribeValue(const Json& v) {
    if (v.is_array()) return "a list";
    if (v.is_object()) return "an object";
    std::string found = v.dump(-1, ' ', false, Json::error_handler_t::replace);
    if (found.size() > 40) found = found.substr(0, 40) + "...";
    return found;
}

// True when a JSON value is an integer that fits in an int. The parser reads
// non-negative integers as unsigned and negative ones as signed.
bool FitsInt(const Json& v) {
    if (v.is_number_unsigned()) return v.get<uint64_t>() <= INT_MAX;
    if (v.is_number_integer()) return v.get<int64_t>() >= INT_MIN && v.get<int64_t>() <= INT_MAX;
    return false;
}

}  // namespace

bool ParseSettingsText(const std::string& text, std::map<std::string, int>& out,
                       std::string& reason, std::vector<std::string>* badKeys) {
    if (size_t deep = FindNestingBeyond(text, kMaxSettingsDepth); deep != std::string::npos) {
        reason = "lists or objects nested more than " + std::to_string(kMaxSettingsDepth) +
                 " levels deep at " + LineAndColumn(text, deep);
        return false;
    }
    // The parser takes a NUL byte for the end of the text, which would accept
    // {"a": 1}<NUL>anything; settings never hold one.
    if (size_t nul = text.find('\0'); nul != std::string::npos) {
        reason = "a NUL byte at " + LineAndColumn(text, nul);
        return false;
    }
    Json doc;
    try {
        doc = Json::parse(text);
    } catch (const Json::exception& e) {
        // Drop the library's "[json.exception.parse_error.101] " prefix.
        std::string what = e.what();
        size_t end = what.find("] ");
        reason = end == std::string::npos ? what : what.substr(end + 2);
        return false;
    }
    if (!doc.is_object()) {
        reason = std::string("expected an object of integers, found ") + doc.type_name();
        return false;
    }
    bool ok = true;
    for (auto& item : doc.items()) {
        const Json& v = item.value();
        if (!FitsInt(v)) {
            std::string why = "key \"" + PrintableText(item.key()) + "\" holds " +
                              PrintableText(DescribeValue(v)) + ", expected an integer";
            if (v.is_number_integer()) why += " that fits in 32 bits";
            if (ok) reason = why;
            if (badKeys) badKeys->push_back(why);
            ok = false;
            continue;
        }
        out[item.key()] = static_cast<int>(v.get<int64_t>());
    }
    return ok;
}

std::string SettingsText(const std::map<std::string, int>& values) {
    Json doc = values;
    // A key that is not valid UTF-8 is written with replacement characters rather
    // than letting the write throw.
    return doc.dump(2, ' ', false, Json::error_handler_t::replace) + "\n";
}

namespace {

// The first of "<path>.damaged", "<path>.damaged.1", ... that does not exist yet.
fs::path FreeDamagedName(const fs::path& path) {
    fs::path base = path;
    base += ".damaged";
    fs::path candidate = base;
    std::error_code ec;
    for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
        candidate = base;
        candidate += "." + std::to_string(n);
    }
    return candidate;
}

bool WriteAll(int fd, const std::string& text) {
    const char* data = text.data();
    size_t left = text.size();
    while (left > 0) {
        ssize_t n = ::write(fd, data, left);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        data += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

// Makes a rename inside `dir` durable. Some file systems cannot sync a
// directory; the rename has still happened, so failures are ignored.
void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// The temporary files of this settings file: "<name>.tmp.<pid>.<n>".
std::string TemporaryPrefix(const fs::path& path) {
    return path.filename().string() + ".tmp.";
}

// Removes temporary files left by processes that died mid-save (a crash, a
// kill), so that they do not pile up. A file of a live process is left alone:
// it may be about to be renamed. unlink removes a link itself, never its target.
void RemoveStaleTemporaries(const fs::path& path) {
    const fs::path dir = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    const std::string prefix = TemporaryPrefix(path);
    std::error_code ec;
    for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const long pid = std::strtol(name.c_str() + prefix.size(), nullptr, 10);
        if (pid <= 0 || pid == ::getpid()) continue;
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;
        ::unlink(it->path().c_str());
    }
}

// Creates a new temporary file next to `path` that no other process uses: its
// name holds this process's id and a counter, and it is opened with O_EXCL and
// O_NOFOLLOW so that a file or a link already standing at that name (planted,
// or left by a crash) is never written through. Returns the descriptor or -1.
int CreateTemporary(const fs::path& path, fs::path& tmp, int& err) {
    static std::atomic<unsigned> counter{0};
    const fs::path dir = path.parent_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        tmp = dir / (TemporaryPrefix(path) + std::to_string(::getpid()) + "." +
                     std::to_string(counter++));
        int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) return fd;
        err = errno;
        if (err != EEXIST) return -1;
    }
    return -1;
}

// Replaces the file at `path` with `text` so that a crash at any point leaves
// either the old content or the new. Returns an empty string or what failed.
std::string WriteAtomically(const fs::path& path, const std::string& text) {
    fs::path dir = path.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) return "cannot create directory " + dir.string() + ": " + ec.message();
    }
    RemoveStaleTemporaries(path);
    fs::path tmp;
    int err = 0;
    int fd = CreateTemporary(path, tmp, err);
    if (fd < 0) return "cannot create " + tmp.string() + ": " + ErrorText(err);
    bool ok = WriteAll(fd, text) && ::fsync(fd) == 0;
    err = errno;
    if (::close(fd) != 0 && ok) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(tmp.c_str());
        return "cannot write " + tmp.string() + ": " + ErrorText(err);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        err = errno;
        ::unlink(tmp.c_str());
        return "cannot rename " + tmp.string() + " to " + path.string() + ": " + ErrorText(err);
    }
    SyncDirectory(dir.empty() ? fs::path(".") : dir);
    return {};
}

}  // namespace

FileSettings::FileSettings(fs::path path, Log& log) : StoredSettings(log), path(std::move(path)) {
    Load();
}

void FileSettings::Load() {
    std::string text;
    const ReadResult read = ReadRegularFile(path, kMaxSettingsBytes, text);
    // Missing includes a parent that is a plain file: there is no settings file either.
    if (read.status == ReadStatus::Missing) return;
    // Far too large to be settings: damage, set aside like any other.
    if (read.status == ReadStatus::TooLarge) return SetAside(read.reason);
    if (!read.ok()) {
        persistent = false;
        log.Warning("SETTINGS: settings file " + path.string() + " could not be read (" +
                    read.reason +
                    "); play goes on with fresh settings, kept in memory only so that the "
                    "file is not overwritten");
        return;
    }
    std::string reason;
    std::vector<std::string> bad;
    if (ParseSettingsText(text, values, reason, &bad)) return TakeLoaded(false);
    SetAside(reason);
    WarnBadKeys(bad);
    TakeLoaded(true);
}

void FileSettings::SetAside(const std::string& reason) {
    fs::path target = FreeDamagedName(path);
    if (::rename(path.c_str(), target.c_str()) != 0) {
        int err = errno;
        persistent = false;
        log.Warning("SETTINGS: settings file " + path.string() + " is damaged (" + reason +
                    ") and could not be set aside as " + target.string() + " (" + ErrorText(err) +
                    "); play goes on with fresh settings, kept in memory only so that the "
                    "file is not overwritten");
        return;
    }
    log.Warning("SETTINGS: settings file " + path.string() + " is damaged (" + reason +
                "); it was set aside as " + target.string() + " and play goes on with " +
                (values.empty() ? "fresh settings" : "the values it could read"));
}

namespace {

// Holds an exclusive lock on "<path>.lock" while it lives, so that two
// processes never read and merge the same file at once. The kernel drops the
// lock of a process that dies. A lock that cannot be taken (a read-only
// folder, a file system without locks) is not a reason to keep values unsaved:
// the save then goes on without it.
class SaveLock {
public:
    explicit SaveLock(const fs::path& path) {
        fs::path name = path;
        name += ".lock";
        fd = ::open(name.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0) return;
        while (::flock(fd, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~SaveLock() {
        if (fd >= 0) ::close(fd);  // closing releases the lock
    }
    SaveLock(const SaveLock&) = delete;
    SaveLock& operator=(const SaveLock&) = delete;

private:
    int fd = -1;
};

}  // namespace

bool FileSettings::Write(std::string& why) {
    fs::path dir = path.parent_path();
    if (!dir.empty()) {
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (ec) {
            why = "cannot create directory " + dir.string() + ": " + ec.message();
            return false;
        }
    }
    SaveLock lock(path);
    // What another process saved since: kept, with this process's changes over it.
    // A file that cannot be read as settings now holds nothing worth keeping.
    std::map<std::string, int> stored;
    std::string text, reason;
    if (ReadRegularFile(path, kMaxSettingsBytes, text).ok())
        ParseSettingsText(text, stored, reason);  // keeps the values it can read
    why = WriteAtomically(path, SettingsText(Merge(stored)));
    return why.empty();
}

fs::path DefaultSettingsPath() {
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base directory rules say.
    const char* dataHome = std::getenv("XDG_DATA_HOME");
    if (dataHome && dataHome[0] == '/') return fs::path(dataHome) / "fusebox" / "settings.json";
    const char* home = std::getenv("HOME");
    if (home && home[0] != '\0') return fs::path(home) / ".local/share/fusebox/settings.json";
    return fs::path(".") / "fusebox-settings.json";
}

}  // namespace fb
