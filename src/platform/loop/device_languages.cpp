/*
 * Turns the locale variables, read through the caller's lookup, into a list of locale names in
 * order of preference.
 */
#include "platform/loop/device_languages.h"

#include <string_view>

namespace fb {

namespace {

// The prefix test catches forms such as "C.UTF-8".
bool NamesNoLanguage(std::string_view locale) {
    return locale.empty() || locale == "C" || locale == "POSIX" || locale.substr(0, 2) == "C.";
}

}  // namespace

std::vector<std::string> DesktopLocales(const std::function<const char*(const char*)>& getEnv) {
    auto get = [&](const char* name) {
        const char* value = getEnv(name);
        return std::string(value ? value : "");
    };
    // The locale that decides messages: the first of these that is set and not empty.
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale = get(name); !locale.empty()) break;
    std::vector<std::string> locales;
    // If none of the three is set, locale is empty here and LANGUAGE is not read.
    if (NamesNoLanguage(locale)) return locales;
    std::string list = get("LANGUAGE");
    for (size_t start = 0; start <= list.size();) {
        size_t end = list.find(':', start);
        if (end == std::string::npos) end = list.size();
        // Empty parts are skipped: "de::en" gives "de" and "en".
        if (end > start) locales.push_back(list.substr(start, end - start));
        start = end + 1;
    }
    locales.push_back(locale);
    return locales;
}

}  // namespace fb
