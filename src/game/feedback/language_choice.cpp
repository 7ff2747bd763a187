/*
 * Chooses the language at start-up and remembers the player's later choice as a number. One fixed
 * list ties together the stored number, the language code and the table name, and the lookups here
 * go through it. At start a stored number is tried first, then the device's locales in order of
 * preference; if neither yields a table, the current language is left alone.
 */
#include "game/feedback/language_choice.h"

#include <algorithm>
#include <cctype>

#include "engine/errors.h"
#include "engine/scene.h"

namespace fb {

namespace {

const KnownLanguage* ByNumber(int number) {
    for (const KnownLanguage& k : KnownLanguages())
        if (k.number == number) return &k;
    return nullptr;
}

const KnownLanguage* ByName(const std::string& name) {
    for (const KnownLanguage& k : KnownLanguages())
        if (name == k.name) return &k;
    return nullptr;
}

bool HasTable(const Localization& localization, const std::string& name) {
    std::vector<std::string> tables = localization.Languages();
    return std::find(tables.begin(), tables.end(), name) != tables.end();
}

}  // namespace

const std::vector<KnownLanguage>& KnownLanguages() {
    // Built once and kept for the whole run, so the pointers into it that ByNumber and ByName
    // return stay valid.
    static const std::vector<KnownLanguage> known = {
        {1, "en", "English"}, {2, "pt", "Portuguese"}, {3, "es", "Spanish"},
        {4, "fr", "French"},  {5, "de", "German"},
    };
    return known;
}

std::string LanguageCode(std::string_view locale) {
    std::string code;
    // Reading stops at the first character that is not a letter: "pt_BR.UTF-8" ends at the
    // underscore and leaves "pt". The casts matter because the character functions are undefined
    // for negative char values.
    for (char c : locale) {
        if (!std::isalpha(static_cast<unsigned char>(c))) break;
        code += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    // "C" and "POSIX" name no language; neither does a word that is too long.
    if (code.size() < 2 || code.size() > 3 || code == "posix") return {};
    return code;
}

std::string CodeOfLanguage(const std::string& tableName) {
    const KnownLanguage* k = ByName(tableName);
    return k ? k->code : "";
}

std::string LanguageForLocales(const Localization& localization,
                               const std::vector<std::string>& locales) {
    // The device's order decides, not the list's: with French and English tables, "it-IT",
    // "fr-CA", "en" gives "French", since "it" matches no entry and "fr" comes before "en".
    for (const std::string& locale : locales) {
        std::string code = LanguageCode(locale);
        for (const KnownLanguage& k : KnownLanguages())
            if (code == k.code && HasTable(localization, k.name)) return k.name;
    }
    return {};
}

void ApplyStartLanguage(Scene& scene, const std::vector<std::string>& deviceLocales) {
    if (!scene.settings) return;
    Localization& localization = scene.localization;
    // Zero stands for no choice and goes straight to the device's languages without a warning.
    if (int stored = scene.settings->GetInt(kLanguageSettingKey)) {
        const KnownLanguage* chosen = ByNumber(stored);
        // Returns only if the switch succeeded; an unknown number or a missing table falls through
        // to the warning and the device's languages.
        if (chosen && localization.SetCurrentLanguage(chosen->name)) return;
        scene.log.Warning(std::string("LANGUAGE: the stored choice ") + std::to_string(stored) +
                          (chosen ? " (" + Quoted(chosen->name) + ") has no table"
                                  : " is not a language of this game") +
                          "; starting in the device's language");
    }
    std::string device = LanguageForLocales(localization, deviceLocales);
    if (!device.empty()) localization.SetCurrentLanguage(device);
}

void StoreLanguageChoice(Scene& scene) {
    if (!scene.settings) return;
    const std::string& current = scene.localization.CurrentLanguage();
    // Without an entry there is nothing to write, so a number stored earlier stays as it was.
    if (const KnownLanguage* k = ByName(current))
        return scene.settings->SetInt(kLanguageSettingKey, k->number);
    scene.log.Warning("LANGUAGE: " + Quoted(current) +
                      " has no number to be stored by; the next start takes the device's language");
}

}  // namespace fb
