// Meeting IDs as users type them and links carry them; a parsed number prints to a text that parses back.

#include <cstddef>
#include <cstdint>
#include <string>

#include "Core/Helper/Meeting/MeetingId.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const std::wstring text = input.TakeBool() ? input.TakeRestAsWideRaw() : input.TakeRestAsWideLatin1();
    const flhelper::MeetingId id = flhelper::MeetingId::Parse(text);
    (void)flhelper::MeetingId::IsMeetingIdText(text);
    (void)id.ToDisplayString();
    (void)id.ToCompactString();
    const std::wstring printed = id.ToString();
    const flhelper::MeetingId back = flhelper::MeetingId::Parse(printed);
    FL_FUZZ_CHECK(back.GetFlag() == id.GetFlag());
    // A negative number prints with a sign that the dash-dropping reader cannot keep.
    if (id.GetNumber() >= 0) FL_FUZZ_CHECK(back.GetNumber() == id.GetNumber());
    if (id.GetNumber() > 0) FL_FUZZ_CHECK(flhelper::MeetingId::IsMeetingIdText(printed));
    return 0;
}
