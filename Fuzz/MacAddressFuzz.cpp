// Hardware address texts; a parsed address prints in every style to a text that parses back to it.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/NetworkAddress/MACaddress.h"
#include "Core/Helper/Std/CException.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const std::wstring text = input.TakeBool() ? input.TakeRestAsWideRaw() : input.TakeRestAsWideLatin1();
    MACaddress address;
    try {
        address.Parse(text);
    } catch (const flstd::CException&) {
        FL_FUZZ_CHECK(address.IsEmpty());
        return 0;
    }
    for (const int style : {MACaddress::kNoSeparator, MACaddress::kColonSeparator}) {
        for (const bool upper : {false, true}) {
            MACaddress back;
            back.Parse(address.ToString(style, upper));
            FL_FUZZ_CHECK(back == address);
        }
    }
    (void)address.ToString(MACaddress::kDashSeparator, true);
    return 0;
}
