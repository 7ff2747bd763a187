#include "platform/storage/stored_settings.h"

namespace fb {

void StoredSettings::Save() {
    if (!persistent) return;
    std::string why;
    if (Write(why)) {
        writeFailing = false;
        return;
    }
    // One warning per run of failures: a game may change settings every frame.
    if (!writeFailing)
        log.Warning("SETTINGS: could not save settings (" + why +
                    "); the values are kept in memory and saving is tried again on the next "
                    "change");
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
    Save();
}

void StoredSettings::DeleteKey(const std::string& key) {
    if (values.erase(key) == 0 && !writeFailing) return;
    Save();
}

void StoredSettings::DeleteAll() {
    if (values.empty() && !writeFailing) return;
    values.clear();
    Save();
}

}  // namespace fb
