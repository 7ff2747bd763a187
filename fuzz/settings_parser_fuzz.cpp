// Fuzz target: the settings file's parser. Any text parses into integers or
// gives a reason; nothing may crash, and what was read reads back the same
// from the JSON the store would write.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/storage/file_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::map<std::string, int> values;
    std::string reason;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (!fb::ParseSettingsText(text, values, reason)) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    std::map<std::string, int> again;
    const std::string written = nlohmann::json(values).dump(2);
    if (!fb::ParseSettingsText(written, again, reason) || again != values) std::abort();
    return 0;
}
