#include "platform/storage/text_store_settings.h"

#include "engine/printable_text.h"
#include "platform/storage/file_settings.h"

namespace fb {

TextStoreSettings::TextStoreSettings(std::unique_ptr<TextStore> store, std::string key, Log& log)
    : StoredSettings(log), store(std::move(store)), key(std::move(key)) {
    Load();
}

void TextStoreSettings::Load() {
    std::optional<std::string> text;
    std::string why;
    if (!store->Read(key, text, why)) {
        log.Warning("SETTINGS: the browser's storage cannot be read (" + PrintableText(why) +
                    "); play goes on with settings kept in memory only");
        // What the store holds was never seen: writing would overwrite it.
        persistent = false;
        return;
    }
    if (!text) return;
    std::string reason;
    std::vector<std::string> bad;
    if (ParseSettingsText(*text, values, reason, &bad)) return TakeLoaded(false);
    std::string damagedKey = FreeDamagedKey(why);
    if (damagedKey.empty() || !store->Write(damagedKey, *text, why)) {
        // Overwriting the only copy would lose it: keep it, and keep play in memory.
        persistent = false;
        log.Warning("SETTINGS: stored settings are damaged (" + reason +
                    ") and could not be set aside (" + PrintableText(why) +
                    "); play goes on with the values that could be read, kept in memory only");
        WarnBadKeys(bad);
        return;
    }
    log.Warning("SETTINGS: stored settings are damaged (" + reason +
                "); they were set aside as \"" + damagedKey + "\" and play goes on with " +
                (values.empty() ? "fresh settings" : "the values that could be read"));
    WarnBadKeys(bad);
    TakeLoaded(true);  // the values read replace the damaged text, as a renamed file would
}

// The first of "<key>.damaged", "<key>.damaged.1", ... that holds nothing, so
// that an earlier copy is never overwritten; empty when the store cannot say.
std::string TextStoreSettings::FreeDamagedKey(std::string& why) {
    for (int n = 0; n < 1000; ++n) {
        std::string candidate = key + ".damaged" + (n ? "." + std::to_string(n) : "");
        std::optional<std::string> held;
        if (!store->Read(candidate, held, why)) return {};
        if (!held) return candidate;
    }
    why = "every place to set it aside is taken";
    return {};
}

void TextStoreSettings::FollowStore() {
    if (!persistent) return;
    std::optional<std::string> text;
    std::map<std::string, int> stored;
    std::string why, reason;
    if (!store->Read(key, text, why)) return;
    if (text && !ParseSettingsText(*text, stored, reason)) return;
    Follow(stored);
}

// Another tab may have saved since: its values are kept, with this tab's
// changes over them.
bool TextStoreSettings::Write(std::string& why) {
    std::optional<std::string> text;
    std::map<std::string, int> stored;
    std::string reason;
    if (store->Read(key, text, why) && text)
        ParseSettingsText(*text, stored, reason);  // keeps the values it can read
    if (store->Write(key, SettingsText(Merge(stored)), why)) return true;
    why = PrintableText(why);
    return false;
}

}  // namespace fb
