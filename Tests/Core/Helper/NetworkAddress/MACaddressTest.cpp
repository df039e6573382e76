#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/NetworkAddress/MACaddress.h"
#include "Core/Helper/Std/CException.h"
#include "Support/CoreRuntime.h"

namespace {

class MACaddressTest : public fltest::CoreRuntime {};

const MACaddress::Bytes kSample = {0x00, 0x1A, 0x2B, 0x3C, 0x4D, 0x5E};

TEST_F(MACaddressTest, ParseAcceptsColonAndBareFormsInEitherCase) {
    const std::vector<std::pair<std::wstring, MACaddress::Bytes>> cases = {
        {L"00:1a:2B:3c:4D:5e", kSample},
        {L"001A2B3C4D5E", kSample},
        {L"001a2b3c4d5e", kSample},
        {L"ff:FF:00:01:80:7f", {0xFF, 0xFF, 0x00, 0x01, 0x80, 0x7F}},
        // 17 characters, runs of ":" as one separator, pieces of one to three digits below 256.
        {L"0:1A::2B:3C:4D:5E", kSample},
        {L"001:1A:2B:3C:4D:5", {0x01, 0x1A, 0x2B, 0x3C, 0x4D, 0x05}},
    };
    for (const auto& [text, bytes] : cases) {
        MACaddress address;
        EXPECT_NO_THROW(address.Parse(text)) << text;
        EXPECT_EQ(address.GetBytes(), bytes) << text;
    }
}

TEST_F(MACaddressTest, ParseOfTheEmptyTextGivesTheEmptyAddress) {
    MACaddress address(kSample);
    EXPECT_NO_THROW(address.Parse(L""));
    EXPECT_TRUE(address.IsEmpty());
}

TEST_F(MACaddressTest, ParseThrowsForMalformedTextsAndLeavesTheAddressEmpty) {
    const std::vector<std::wstring> bad = {
        L"00-1A-2B-3C-4D-5E",  // 17 characters but one piece
        L"00:1A:2B:3C:4D",     // 14 characters
        L"00:1A:2B:3C:4D:5G",  // not hexadecimal
        L"00:1A:2B:3C:4D:G5",  L"0G1A2B3C4D5E",
        L"00:1A:2B:3C:4D:5E:",  // 18 characters
        L"0:1A:2B:3C:4D:5E:",   // seven pieces, the last empty
        L"100:1A:2B:3C:4D:5",   // 0x100 is no byte
        L"00 1A 2B 3C 4D 5E",  L"+0:1A:2B:3C:4D:5E",
        L"1:2:3:4:5:6:7:8:9",  // nine pieces
    };
    for (const std::wstring& text : bad) {
        MACaddress address(kSample);
        try {
            address.Parse(text);
            ADD_FAILURE() << "no exception for " << std::string(text.begin(), text.end());
        } catch (const flstd::CException& exception) {
            EXPECT_STREQ(exception.what(), "MACaddress: parse error");
        }
        EXPECT_TRUE(address.IsEmpty());
    }
}

TEST_F(MACaddressTest, ToStringWritesTwoDigitsPerByteWithTheChosenSeparator) {
    EXPECT_EQ(MACaddress::ToString(kSample, MACaddress::kDashSeparator, false), L"00-1a-2b-3c-4d-5e");
    EXPECT_EQ(MACaddress::ToString(kSample, MACaddress::kColonSeparator, true), L"00:1A:2B:3C:4D:5E");
    EXPECT_EQ(MACaddress::ToString(kSample, MACaddress::kNoSeparator, true), L"001A2B3C4D5E");
    EXPECT_EQ(MACaddress::ToString(kSample, 7, false), L"001a2b3c4d5e");
    EXPECT_EQ(MACaddress().ToString(1, false), L"00:00:00:00:00:00");

    MACaddress parsed;
    parsed.Parse(MACaddress(kSample).ToString(MACaddress::kColonSeparator, false));
    EXPECT_EQ(parsed, MACaddress(kSample));
}

TEST_F(MACaddressTest, CopiesAndVendorPrefix) {
    const MACaddress original(kSample);
    MACaddress copy(original);
    EXPECT_EQ(copy, original);
    MACaddress assigned;
    assigned.Assign(original);
    EXPECT_EQ(assigned, original);
    assigned.Clear();
    EXPECT_TRUE(assigned.IsEmpty());
    assigned.Copy(kSample);
    EXPECT_EQ(assigned, original);
    assigned.Init();
    EXPECT_TRUE(assigned.IsEmpty());

    EXPECT_TRUE(MACaddress::HasSameVendorPrefix(original, MACaddress({0x00, 0x1A, 0x2B, 0xFF, 0xFF, 0xFF})));
    EXPECT_FALSE(MACaddress::HasSameVendorPrefix(original, MACaddress({0x00, 0x1A, 0x2C, 0x3C, 0x4D, 0x5E})));
}

}  // namespace
