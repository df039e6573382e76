#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/Helper/SharedHelpers/CarrierMode.h"
#include "Core/Helper/SharedHelpers/DefaultEnvironments.h"
#include "Core/Helper/SharedHelpers/RightToLeft.h"
#include "Core/Helper/SharedHelpers/SpecialIds.h"
#include "Core/Helper/SharedHelpers/ValueConversions.h"
#include "Core/Helper/Version/Edition.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::CorvaneID;
using flstd::ByteArrayWrapper;

ByteArrayWrapper Counting(size_t length) {
    ByteArrayWrapper bytes(length);
    for (size_t i = 0; i < length; ++i) bytes.GetData()[i] = static_cast<uint8_t>(i + 1);
    return bytes;
}

TEST(CarrierModeTest, NamesEveryModeAndMarksOthers) {
    const std::vector<std::pair<int32_t, std::wstring>> cases = {
        {0, L"None"},
        {1, L"Router"},
        {2, L"UdpToPartner"},
        {3, L"UdpToRouter"},
        {1000, L"PrimaryCarrier"},
        {1001, L"PassiveCarrier"},
        {1002, L"Transitioning"},
        {1003, L"BestCarrier"},
        {1004, L"PreferLossy"},
        {4, L"???"},
        {999, L"???"},
        {1005, L"???"},
        {-1, L"???"},
    };
    for (const auto& [mode, name] : cases) EXPECT_EQ(name, flhelper::CarrierModeToString(mode)) << mode;
}

TEST(RightToLeftTest, InterfaceIsLeftToRightAndTextsStayAsTheyAre) {
    EXPECT_FALSE(flhelper::IsRightToLeftUi());
    EXPECT_EQ(L"abc \u05d0", flhelper::AdjustStringForRightToLeft(L"abc \u05d0"));
}

TEST(SpecialIdsTest, RecognisesTheWebBrowserAndLanIds) {
    EXPECT_TRUE(flhelper::IsSpecialParticipantId777(CorvaneID(777)));
    EXPECT_FALSE(flhelper::IsSpecialParticipantId777(CorvaneID(77)));
    EXPECT_TRUE(flhelper::IsLanPseudoId(CorvaneID(77)));
    EXPECT_FALSE(flhelper::IsLanPseudoId(CorvaneID(777)));

    CorvaneID id(123456);
    flhelper::SetLanPseudoId(id);
    EXPECT_EQ(CorvaneID(77), id);
}

TEST(SpecialIdsTest, WritesTheNumberInDecimalWhateverTheStreamFormat) {
    std::ostringstream out;
    out << std::hex << std::showpos;
    flhelper::WriteIdNumber(out, CorvaneID(4000000000u));
    out << 255;  // the caller's format is back
    EXPECT_EQ("4000000000ff", out.str());
}

TEST(ValueConversionsTest, UuidBytesRoundTripAndShortArraysGiveZeros) {
    const boost::uuids::uuid value = flhelper::ByteArrayToUuid16(Counting(16));
    const ByteArrayWrapper bytes = flhelper::Uuid16ToByteArray(value);
    EXPECT_EQ(Counting(16), bytes);

    EXPECT_TRUE(flhelper::ByteArrayToUuid16(Counting(15)).is_nil());
    EXPECT_TRUE(flhelper::ByteArrayToUuid16(ByteArrayWrapper()).is_nil());

    const boost::uuids::uuid first16 = flhelper::ByteArrayToUuid16(Counting(20));
    EXPECT_TRUE(std::equal(first16.begin(), first16.end(), Counting(16).GetData()));
}

TEST(ValueConversionsTest, FlagAndByteHelpers) {
    EXPECT_EQ(0x03, flhelper::FlagPairToBytes(0xFF));
    EXPECT_EQ(0x01, flhelper::FlagPairToBytes(0x80000005));
    EXPECT_EQ(0x00, flhelper::FlagPairToBytes(0xFFFFFFFC));
    EXPECT_EQ(0x02, flhelper::InitAccountLoginFlags());

    const ByteArrayWrapper single = flhelper::MakeSingleByteArray(0xA5);
    ASSERT_EQ(1u, single.GetLength());
    EXPECT_EQ(0xA5, single.GetData()[0]);
}

TEST(ValueConversionsTest, SessionCountersStartAtZero) {
    flhelper::SessionCounterRecord records[3];
    for (uint32_t index = 0; index < 3; ++index) {
        records[index].counters[1] = 99;
        flhelper::InitSessionCounter(records[index], index);
        EXPECT_EQ(index, records[index].index);
        for (const uint32_t counter : records[index].counters) EXPECT_EQ(0u, counter);
    }
}

TEST(ValueConversionsTest, ClearConnectInfoEmptiesNumbersTextsAndPointers) {
    struct Record {
        int32_t port = 0;
        uint64_t flags = 0;
        std::wstring host;
        std::string token;
        std::shared_ptr<int> owner;
        const char* raw = nullptr;
    };
    auto owned = std::make_shared<int>(5);
    const char text[] = "x";
    Record record{5938, 7, L"host", "secret", owned, text};
    flhelper::ClearConnectInfo(record);
    EXPECT_EQ(0, record.port);
    EXPECT_EQ(0u, record.flags);
    EXPECT_TRUE(record.host.empty());
    EXPECT_TRUE(record.token.empty());
    EXPECT_EQ(nullptr, record.owner);
    EXPECT_EQ(nullptr, record.raw);
    EXPECT_EQ(1, owned.use_count());  // the record no longer holds what it pointed to
}

using EditionFlagTest = fltest::CoreRuntime;

TEST_F(EditionFlagTest, MeetingBrandEditionAndDefaultEnvironments) {
    flversion::SetEditionId(28);
    EXPECT_EQ(1, flhelper::IsGathraEditionFlag());
    flversion::SetEditionId(10);
    EXPECT_EQ(0, flhelper::IsGathraEditionFlag());
    EXPECT_EQ(0, flhelper::GetDefaultEndpointProtectionEnvironment());
    EXPECT_EQ(0, flhelper::GetDefaultConfigurationEnvironment());
}

}  // namespace
