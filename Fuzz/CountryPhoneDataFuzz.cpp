// Rows of the dial-in phone table as they arrive in their byte form; an accepted row writes back to a form
// that reads as the same row.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "Core/Helper/Meeting/CountryPhoneData.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "FuzzInput.h"

namespace {

void PhoneRow(const std::vector<uint8_t>& bytes) {
    flhelper::PhoneWidgetType::CountryPhoneData row;
    if (!row.Deserialize(bytes.size(), bytes.data())) {
        FL_FUZZ_CHECK(row.number == 0 && row.countryName.empty() && row.flags == 0);
        return;
    }
    flstd::ByteArrayWrapper written;
    try {
        written = row.Serialize();
    } catch (const flstd::CException&) {
        FL_FUZZ_CHECK(false);  // nothing read can be longer than its count allows
    }
    flhelper::PhoneWidgetType::CountryPhoneData back;
    FL_FUZZ_CHECK(back.Deserialize(written));
    FL_FUZZ_CHECK(back.number == row.number && back.countryName == row.countryName &&
                  back.callingCode == row.callingCode && back.thirdText == row.thirdText &&
                  back.rate == row.rate && back.flags == row.flags && back.extraLabel == row.extraLabel);
    (void)flhelper::PhoneWidgetType::CountryPhoneData::Less(row, back);
    (void)flhelper::PhoneWidgetType::CountryPhoneData::IsUsableFor(row, row.flags);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    PhoneRow(std::vector<uint8_t>(data, data + size));
    return 0;
}
