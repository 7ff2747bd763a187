// Fuzz target: the scripted-run language. Any text parses into commands or
// gives one message in "FILE:LINE: ..." form; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/headless/script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto script = fb::ParseScript(text, "fuzz.txt", error);
    if (!script && error.rfind("fuzz.txt:", 0) != 0) std::abort();  // every message names its line
    return 0;
}
