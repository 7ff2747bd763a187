#pragma once
// Settings kept as one text in a store of texts by key: the browser's local
// storage. The text is the settings file's (a JSON object of key -> integer),
// rewritten whole on every change.
//
// Browsers may refuse the store (private browsing, storage switched off, a
// full quota). A store that cannot be read is left alone: the game goes on
// with its values in memory and one warning says so. A write that fails keeps
// the values in memory with one warning, and the next change tries again. A
// stored text that cannot be read as settings is set aside under
// "<key>.damaged" (or ".damaged.1", ... so an earlier copy is never
// overwritten) with a warning, and play starts with fresh settings, which
// replace the damaged text at once.
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/log.h"
#include "platform/storage/stored_settings.h"

namespace fb {

// Texts by key. Each call may fail: false with why.
class TextStore {
public:
    virtual ~TextStore() = default;
    // `text` is empty when nothing is stored under `key`.
    virtual bool Read(const std::string& key, std::optional<std::string>& text,
                      std::string& why) = 0;
    virtual bool Write(const std::string& key, const std::string& text, std::string& why) = 0;
};

class TextStoreSettings : public StoredSettings {
public:
    TextStoreSettings(std::unique_ptr<TextStore> store, std::string key, Log& log);

    // Another tab saved: reads the store again and follows what it holds.
    // Stored text that cannot be read as settings is left to the next save.
    void FollowStore();
    ~TextStoreSettings() override { Flush(); }  // a save still pending is tried once more
    const std::string& Key() const { return key; }

private:
    void Load();
    std::string FreeDamagedKey(std::string& why);
    bool Write(std::string& why) override;

    std::unique_ptr<TextStore> store;
    std::string key;
};

}  // namespace fb
