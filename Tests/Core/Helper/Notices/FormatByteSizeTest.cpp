#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>

#include "Core/Helper/Notices/FormatByteSize.h"

namespace {

using flshared::FormatByteSize;

constexpr int NoDigitLimit = INT_MAX;

TEST(FormatByteSizeTest, Table) {
    struct Case {
        uint64_t value;
        int minimumLevel;
        int maxDigits;
        uint64_t base;
        bool oneDecimal;
        std::wstring text;
    };
    const Case cases[] = {
        {500, 0, NoDigitLimit, 1024, false, L"500 Bytes"},
        {1500, 0, NoDigitLimit, 1024, false, L"1.46 kB"},
        {5'000'000, 0, NoDigitLimit, 1024, false, L"4.76 MB"},
        {1500, 0, NoDigitLimit, 1024, true, L"1.4 kB"},
        {500, 3, NoDigitLimit, 1024, false, L"0.00 MB"},
        {126'413, 0, 3, 1024, false, L"123.00 kB"},
        {uint64_t{1} << 50, 0, NoDigitLimit, 1024, false, L"1024.00 TB"},
        // Whole 64-bit values, not cut to 32 bits.
        {5'000'000'000, 0, NoDigitLimit, 10'000'000'000, false, L"5000000000 Bytes"},
        {uint64_t{1} << 60, 0, NoDigitLimit, 1024, false, L"1048576.00 TB"},
        {UINT64_MAX, 0, NoDigitLimit, UINT64_MAX, false, L"1.00 kB"},
        {UINT64_MAX - 1, 0, NoDigitLimit, UINT64_MAX, false, L"18446744073709551614 Bytes"},
        // Edges of the unit steps, the cut (not rounded) fraction and the padded hundredths.
        {0, 0, NoDigitLimit, 1024, false, L"0 Bytes"},
        {1023, 0, NoDigitLimit, 1024, false, L"1023 Bytes"},
        {1024, 0, NoDigitLimit, 1024, false, L"1.00 kB"},
        {1024 + 20, 0, NoDigitLimit, 1024, false, L"1.01 kB"},
        {2047, 0, NoDigitLimit, 1024, true, L"1.9 kB"},
        {1'048'576, 0, NoDigitLimit, 1024, false, L"1.00 MB"},
        {uint64_t{3} << 30, 0, NoDigitLimit, 1024, false, L"3.00 GB"},
        {500, 2, NoDigitLimit, 1024, false, L"0.48 kB"},
        {500, 9, NoDigitLimit, 1024, false, L"0.00 TB"},
        {2000, 0, NoDigitLimit, 1000, false, L"2.00 kB"},
        // The digit limit counts from the first digit that is not 0, also in whole bytes.
        {1500, 0, 1, 1024, false, L"1.00 kB"},
        {567, 0, 2, 1024, false, L"560 Bytes"},
        {50, 2, 1, 1024, false, L"0.04 kB"},
        // Base 0 gives nothing, whatever the value.
        {0, 0, NoDigitLimit, 0, false, L""},
        {500, 3, 3, 0, true, L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatByteSize(c.value, c.minimumLevel, c.maxDigits, c.base, c.oneDecimal), c.text)
            << "value " << c.value << ", minimum level " << c.minimumLevel << ", digits " << c.maxDigits
            << ", base " << c.base << ", one decimal " << c.oneDecimal;
    }
}

}  // namespace
