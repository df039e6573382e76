// JSON texts from the web services and local files, through the program's strict reader; what it accepts
// must write back to a text that it accepts again as the same value.
//
// Under libFuzzer the resident size of this target climbs for as long as it runs, although nothing it
// allocates stays alive. It is AddressSanitizer's own records: the JSON library is the system's shared
// build, made without frame pointers, so the sanitizer's frame-pointer unwinder reads stack bytes and heap
// addresses as return addresses for every allocation made inside it and stores a new "stack" each time; the
// 32 MiB quarantine of freed blocks and the gaps it leaves between them make the rest.

#include <json/value.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Utilities/JsonHelper.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const bool allowTrailingText = input.TakeBool();
    const std::string text = input.TakeRestAsString();
    Json::Value value;
    std::string error;
    if (!JsonHelper::ReadFromString(text, value, &error, allowTrailingText)) return 0;
    const std::string written = JsonHelper::WriteToString(value);
    Json::Value again;
    FL_FUZZ_CHECK(JsonHelper::ReadFromString(written, again, &error, false));
    FL_FUZZ_CHECK(JsonHelper::WriteToString(again) == written);
    return 0;
}
