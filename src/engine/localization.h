#pragma once
// Localization: one table per language of term key -> text, and the current
// language by name. A missing term reads as the key itself, so a gap in a
// translation shows up on screen instead of as an empty label.
#include <initializer_list>
#include <map>
#include <string>
#include <vector>

namespace fb {

class Localization {
public:
    // Adds or replaces the table of a language. The first language added
    // becomes current.
    void AddLanguage(const std::string& language, std::map<std::string, std::string> terms);

    const std::string& CurrentLanguage() const { return current; }
    // Returns false (and keeps the current language) when no table has that name.
    bool SetCurrentLanguage(const std::string& language);
    std::vector<std::string> Languages() const;  // in the order they were added

    // Text of a term in the current language; the key when the term is missing.
    std::string Get(const std::string& key) const;
    bool Has(const std::string& key) const;
    // The languages whose tables lack the term, in the order they were added.
    std::vector<std::string> LanguagesWithout(const std::string& key) const;
    // The term keys of one language's table, sorted; none for an unknown language.
    std::vector<std::string> Terms(const std::string& language) const;

    // Get(key) with its placeholders filled: "{0}" becomes the first value,
    // "{1}" the second, each wherever it stands ("Finish level {0} to open it").
    std::string Format(const std::string& key, std::initializer_list<std::string> values) const;

private:
    std::vector<std::string> order;
    std::map<std::string, std::map<std::string, std::string>> tables;
    std::string current;
};

// For a label showing `term`: "\"Play\", which French, German lack (the key
// shows instead)", or empty when every table has it (or there are no tables,
// as in content with no texts to translate).
std::string MissingTermWarning(const Localization& localization, const std::string& term);

// `text` with each "{i}" replaced by values[i], wherever it stands; unknown or
// unmatched braces stay as written.
std::string FillPlaceholders(std::string text, std::initializer_list<std::string> values);

}  // namespace fb
