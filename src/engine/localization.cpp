/*
 * Looks up a term's text in the table of the current language and tells which tables lack a term.
 * The names in `order` keep the sequence of adding, which the sorted map `tables` does not.
 * AddLanguage fills both together, so each name in `order` has a table. Format takes its text from
 * Get and hands it to FillPlaceholders, so a missing term gives its key there too.
 */
#include "engine/localization.h"

#include <algorithm>

namespace fb {

void Localization::AddLanguage(const std::string& language,
                               std::map<std::string, std::string> terms) {
    // A language added again keeps its first place in `order`, and the new table replaces the old
    // one whole; terms are not merged.
    if (std::find(order.begin(), order.end(), language) == order.end()) order.push_back(language);
    tables[language] = std::move(terms);
    if (current.empty()) current = language;
}

bool Localization::SetCurrentLanguage(const std::string& language) {
    if (!tables.count(language)) return false;
    current = language;
    return true;
}

std::vector<std::string> Localization::Languages() const {
    return order;
}

std::string Localization::Get(const std::string& key) const {
    auto table = tables.find(current);
    // With no language added, `current` has no table and the key comes back, as for a missing
    // term.
    if (table == tables.end()) return key;
    auto it = table->second.find(key);
    return it == table->second.end() ? key : it->second;
}

std::vector<std::string> Localization::Terms(const std::string& language) const {
    std::vector<std::string> keys;
    if (auto table = tables.find(language); table != tables.end())
        for (const auto& entry : table->second)
            keys.push_back(entry.first);
    return keys;
}

bool Localization::Has(const std::string& key) const {
    auto table = tables.find(current);
    return table != tables.end() && table->second.count(key);
}

std::vector<std::string> Localization::LanguagesWithout(const std::string& key) const {
    std::vector<std::string> without;
    for (const std::string& language : order)
        if (!tables.at(language).count(key)) without.push_back(language);
    return without;
}

std::string MissingTermWarning(const Localization& localization, const std::string& term) {
    const std::vector<std::string> without = localization.LanguagesWithout(term);
    if (without.empty()) return {};
    std::string names;
    for (const std::string& language : without)
        names += (names.empty() ? "" : ", ") + language;
    // The verb follows the count: one name gives "French lacks", two give "French, German lack".
    return "\"" + term + "\", which " + names + " lack" + (without.size() == 1 ? "s" : "") +
           " (the key shows instead)";
}

std::string Localization::Format(const std::string& key,
                                 std::initializer_list<std::string> values) const {
    return FillPlaceholders(Get(key), values);
}

std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values) {
    size_t i = 0;
    for (const std::string& value : values) {
        const std::string mark = "{" + std::to_string(i++) + "}";
        // The search resumes behind the inserted text, so a value holding its own mark cannot
        // loop: "{0}" filled with "{0}x" continues at 3, finds nothing and stays "{0}x".
        for (size_t at = text.find(mark); at != std::string::npos;
             at = text.find(mark, at + value.size()))
            text.replace(at, mark.size(), value);
    }
    return text;
}

}  // namespace fb
