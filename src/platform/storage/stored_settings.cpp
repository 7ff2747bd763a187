/*
 * Keeps the values in play beside a record of what changed since the last successful save. A
 * setter updates both and calls Save; the subclass's Write then calls Merge, and on success the
 * merged map becomes the new values and base. After a failure the changes stay recorded, and
 * Flush, Tick or a later change tries again.
 */
#include "platform/storage/stored_settings.h"

#include <algorithm>
#include <chrono>

#include "engine/printable_text.h"

namespace fb {

// Position 0 makes rfind a prefix test, so those two names match with any suffix; HIGHSCORE must
// match whole.
bool OnlyGrows(const std::string& key) {
    // The Endless best, with or without assists ("...Assisted").
    return key == "HIGHSCORE" || key.rfind("HighestEndlessBombCount", 0) == 0 ||
           key.rfind("PlayerOverallProgress", 0) == 0;
}

std::map<std::string, int> StoredSettings::Merge(const std::map<std::string, int>& stored) {
    std::map<std::string, int> out = clearAll ? std::map<std::string, int>{} : stored;
    for (auto& [key, value] : changes) {
        if (!value) {
            out.erase(key);
            continue;
        }
        auto was = base.find(key);
        auto now = out.find(key);
        // With base 10 and a change to 12, a store now at 15 keeps 15; a change to 0 is a lowering
        // and writes 0 despite the 15. A key missing from base counts as raised.
        const bool raised = was == base.end() || *value >= was->second;
        if (OnlyGrows(key) && raised && now != out.end())
            now->second = std::max(now->second, *value);
        else
            out[key] = *value;
    }
    merged = out;
    return out;
}

void StoredSettings::Adopt(const std::map<std::string, int>& stored) {
    values = base = stored;
    changes.clear();
    clearAll = false;
}

void StoredSettings::TakeLoaded(bool rewrite) {
    // With an empty base and every value recorded as a change, the save below carries all of them
    // to the store.
    base = rewrite ? std::map<std::string, int>{} : values;
    changes.clear();
    clearAll = false;
    bool mended = false;
    for (auto& [key, value] : values) {
        if (OnlyGrows(key) && value < 0) {
            log.Warning("SETTINGS: key \"" + PrintableText(key) + "\" holds " +
                        std::to_string(value) + ", which no play can reach; it is taken as 0");
            value = 0;
            mended = true;
            // Without a rewrite, base still holds the negative number, so the 0 counts as a raise:
            // from -5, Merge takes max(-5, 0).
            changes[key] = 0;
        }
        if (rewrite) changes[key] = value;
    }
    if (rewrite || mended) Save();
}

void StoredSettings::WarnBadKeys(const std::vector<std::string>& bad) {
    for (const std::string& line : bad)
        log.Warning("SETTINGS: " + line + "; it takes its default value, the others stay in play");
}

void StoredSettings::Follow(const std::map<std::string, int>& stored) {
    if (changes.empty() && !clearAll) return Adopt(stored);
    values = Merge(stored);
    // Nothing was written here, so the merged copy is dropped, while changes stay pending for the
    // next save.
    merged.reset();
}

namespace {
double SteadySeconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

void StoredSettings::Flush() {
    if (writeFailing) Save();
}

void StoredSettings::Tick() {
    if (writeFailing && SteadySeconds() - lastTry >= kRetrySeconds) Save();
}

void StoredSettings::Save() {
    if (!persistent) return;
    std::string why;
    // Cleared so that only a map merged during this Write can be adopted.
    merged.reset();
    if (Write(why)) {
        writeFailing = false;
        if (merged) Adopt(*merged);
        return;
    }
    lastTry = SteadySeconds();
    // One warning per run of failures: a game may change settings every frame.
    if (!writeFailing)
        log.Warning("SETTINGS: could not save settings (" + why +
                    "); the values are kept in memory and saving is tried again on the next "
                    "change, every few seconds and at exit");
    writeFailing = true;
}

int StoredSettings::GetInt(const std::string& key) const {
    auto it = values.find(key);
    return it == values.end() ? 0 : it->second;
}

bool StoredSettings::HasKey(const std::string& key) const {
    return values.count(key) != 0;
}

// An unchanged value needs no write, unless the last write failed and the
// store is behind memory.
void StoredSettings::SetInt(const std::string& key, int value) {
    auto it = values.find(key);
    if (it != values.end() && it->second == value && !writeFailing) return;
    values[key] = value;
    changes[key] = value;
    Save();
}

void StoredSettings::DeleteKey(const std::string& key) {
    if (values.erase(key) == 0 && !writeFailing) return;
    changes[key] = std::nullopt;
    Save();
}

void StoredSettings::DeleteAll() {
    if (values.empty() && !writeFailing) return;
    values.clear();
    changes.clear();
    // Merge now starts from an empty map, which also drops keys other processes stored; later sets
    // are laid over it.
    clearAll = true;
    Save();
}

}  // namespace fb
