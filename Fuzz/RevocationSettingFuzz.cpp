// The machine setting of revoked custom configurations ("<ID>:<revision>" entries joined by ";"), as an
// administrator may write it: the first byte chooses UTF-8 text or raw 32-bit characters (any value).
// Only valid IDs and 32-bit revisions are kept, and the entries write back to a text that reads the same.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationPaths.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "FuzzInput.h"

using flcustomizable::CustomConfigurationRevocation;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const bool raw = input.TakeBool();
    const std::wstring text = raw ? input.TakeRestAsWideRaw() : flstd::Utf8ToWide(input.TakeRestAsString());
    const std::map<std::string, int32_t> entries = CustomConfigurationRevocation::Parse(text);
    for (const auto& [id, revision] : entries)
        FL_FUZZ_CHECK(flcustomizable::IsValidCustomConfigurationId(id));
    FL_FUZZ_CHECK(CustomConfigurationRevocation::Parse(CustomConfigurationRevocation::Format(entries)) ==
                  entries);
    return 0;
}
