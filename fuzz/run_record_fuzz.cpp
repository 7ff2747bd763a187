// Fuzz target: a recorded session (what a player sends with a report of a
// fault), read as `fusebox --replay` reads it. Any input must end in a record
// or one message; nothing may crash.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/loop/run_record.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    std::optional<fb::RunRecord> record =
        fb::ParseRunRecord(std::string(reinterpret_cast<const char*>(data), size), error);
    if (record) (void)record->frames.size();
    return 0;
}
