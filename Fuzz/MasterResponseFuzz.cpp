// The master server's answer text, split into fields on demand.

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "Core/Helper/Master/MasterResponse.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const std::wstring text = input.TakeBool() ? input.TakeRestAsWideRaw() : input.TakeRestAsWideLatin1();
    flhelper::MasterResponse response;
    response.SetText(text);
    int32_t fields = 1;
    for (const wchar_t c : text) fields += c == L'_' ? 1 : 0;
    size_t total = 0;
    for (int32_t i = 1; i <= fields; ++i) {
        const std::wstring field = response.GetField(i);
        FL_FUZZ_CHECK(field.find(L'_') == std::wstring::npos || text.find(L"@-@") != std::wstring::npos);
        total += field.size();
    }
    FL_FUZZ_CHECK(total <= text.size());
    FL_FUZZ_CHECK(response.GetField(0).empty());
    FL_FUZZ_CHECK(response.GetField(-1).empty());
    FL_FUZZ_CHECK(response.GetField(fields + 1).empty());
    FL_FUZZ_CHECK(response.GetField(std::numeric_limits<int32_t>::max()).empty());
    FL_FUZZ_CHECK(response.GetField(std::numeric_limits<int32_t>::min()).empty());
    const flhelper::MasterResponse copy(response);
    FL_FUZZ_CHECK(copy.GetField(1) == response.GetField(1));
    return 0;
}
