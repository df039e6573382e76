// Base64 texts from peers and files: decoding never reads past the text, allocates at most 3/4 of its
// length, and what is encoded decodes back.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Std/Base64.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const std::vector<uint8_t> decoded = flstd::Base64Decode(text);
    FL_FUZZ_CHECK(decoded.size() <= size / 4 * 3 + 3);

    std::wstring wide;
    for (size_t i = 0; i < size; ++i) wide.push_back(static_cast<wchar_t>(data[i]));
    FL_FUZZ_CHECK(flstd::Base64Decode(wide) == decoded);
    // Wide characters beyond one byte are outside the alphabet, never a letter of it in disguise.
    std::wstring high = wide;
    for (wchar_t& c : high) c = static_cast<wchar_t>(c | 0x10000);
    FL_FUZZ_CHECK(flstd::Base64Decode(high).empty());

    const std::wstring encoded = flstd::Base64Encode(data, size);
    FL_FUZZ_CHECK(encoded.size() == (size + 2) / 3 * 4);
    FL_FUZZ_CHECK(flstd::Base64Decode(encoded) == std::vector<uint8_t>(data, data + size));
    return 0;
}
