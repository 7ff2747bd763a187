#pragma once
// The player's language across restarts. The language button keeps the
// player's choice in the stored settings; a start with no choice stored takes
// the first of the device's preferred languages (the browser's list, the
// desktop's locale) that the game has a table for, and otherwise the
// content's first table. Languages are matched by their code ("pt" from
// "pt-BR" or "pt_BR.UTF-8"), so a table added to the content is picked up by
// the devices that prefer it once it is in the list below.
#include <string>
#include <string_view>
#include <vector>

namespace fb {

class Localization;
class Scene;

// The stored choice: the number of a language of KnownLanguages(), 0 while
// the player has not chosen one. Numbers never change meaning: a new
// language gets the next one.
inline constexpr const char* kLanguageSettingKey = "ChosenLanguage";

struct KnownLanguage {
    int number;        // what the settings store
    const char* code;  // ISO 639-1, lower case
    const char* name;  // the name of its localization table
};
const std::vector<KnownLanguage>& KnownLanguages();

// The language code of a locale or a browser language tag, lower case:
// "pt" for "pt-BR", "pt_BR.UTF-8" or "PT"; empty for "", "C", "POSIX" and
// text that starts with no two or three letters.
std::string LanguageCode(std::string_view locale);

// The table name for the first of `locales` that has a table; empty when none has.
std::string LanguageForLocales(const Localization& localization,
                               const std::vector<std::string>& locales);

// The code of a table's language ("pt" for "Portuguese"); empty for a table
// outside KnownLanguages().
std::string CodeOfLanguage(const std::string& tableName);

// At start-up, once the tables are loaded: the stored choice where it names a
// language with a table, else the device's, else the current one stays. A
// stored number the game does not know is left in the settings with a warning.
void ApplyStartLanguage(Scene& scene, const std::vector<std::string>& deviceLocales);

// Stores the current language as the player's choice (a language outside
// KnownLanguages() is not stored, with a warning).
void StoreLanguageChoice(Scene& scene);

}  // namespace fb
