// Date-time texts from peers and settings; every accepted time prints to a text that reads back as it.

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Std/CException.h"
#include "Core/Helper/Time/PosixTimeText.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const char separator = static_cast<char>(input.TakeByte());
    const std::string text = input.TakeRestAsString();
    boost::posix_time::ptime time;
    try {
        time = ParseTimeString(text, separator);
    } catch (const flstd::CException&) {
        return 0;
    }
    const std::string printed = PosixTimeToString(time);
    try {
        const boost::posix_time::ptime back = ParseTimeString(printed, 'T');
        FL_FUZZ_CHECK(back == time || (back.is_not_a_date_time() && time.is_not_a_date_time()));
    } catch (const flstd::CException&) {
        FL_FUZZ_CHECK(false);
    }
    return 0;
}
