#pragma once
// The desktop settings store: integers by key kept in one JSON file, an object of
// key -> integer, e.g. {"highScore": 12, "volume": 80}.
//
// Every change rewrites the whole file atomically (write a new temporary file
// "<path>.tmp.<pid>.<n>" that no other process uses and that can never be a link,
// fsync it, rename it over the old file, fsync the directory), so a crash leaves
// either the old file or the new one, never a half-written one. A file that cannot be parsed
// or holds anything but integers is set aside as "<path>.damaged" (or
// ".damaged.1", ".damaged.2", ... so an earlier copy is never overwritten) with a
// warning, and the store starts empty. Nothing here throws: a failed write is a
// warning, and the values stay in memory.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/log.h"
#include "platform/storage/stored_settings.h"

namespace fb {

class FileSettings : public StoredSettings {
public:
    // Loads the store from `path`; an absent file is an empty store. The file
    // (and its directory) is only created by the first change, and every
    // change rewrites it. When the file exists but could neither be read nor
    // set aside, Persistent() is false: changes stay in memory so that the
    // file is never overwritten unseen.
    FileSettings(std::filesystem::path path, Log& log);

    ~FileSettings() override { Flush(); }  // a save still pending is tried once more at exit

    const std::filesystem::path& Path() const { return path; }  // the settings file

private:
    void Load();
    void SetAside(const std::string& reason);
    bool Write(std::string& why) override;

    std::filesystem::path path;
};

// Parses settings text (a JSON object of key -> integer) into `out`; on failure
// says why in `reason`. The file's loader uses it; so does the fuzz target.
// A value that is not an integer fails the parse, but `out` still receives
// every valid value, and `badKeys` (when given) one line per bad one.
bool ParseSettingsText(const std::string& text, std::map<std::string, int>& out,
                       std::string& reason, std::vector<std::string>* badKeys = nullptr);

// The text ParseSettingsText reads back: a JSON object of key -> integer.
std::string SettingsText(const std::map<std::string, int>& values);

// The settings file in the user's data directory: $XDG_DATA_HOME/fusebox/settings.json,
// else $HOME/.local/share/fusebox/settings.json, else ./fusebox-settings.json. A relative
// XDG_DATA_HOME is ignored.
std::filesystem::path DefaultSettingsPath();

}  // namespace fb
