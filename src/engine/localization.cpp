#include "engine/localization.h"

#include <algorithm>

namespace fb {

void Localization::AddLanguage(const std::string& language,
                               std::map<std::string, std::string> terms) {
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
    if (table == tables.end()) return key;
    auto it = table->second.find(key);
    return it == table->second.end() ? key : it->second;
}

bool Localization::Has(const std::string& key) const {
    auto table = tables.find(current);
    return table != tables.end() && table->second.count(key);
}

}  // namespace fb
