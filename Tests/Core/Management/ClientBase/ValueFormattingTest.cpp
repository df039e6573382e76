#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Management/ClientBase/Callbacks/DurationClock.h"
#include "Core/Management/ClientBase/ValueFormatting.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace flclientbase;

TEST(ValueFormattingTest, TrafficSizeSwitchesUnitsAtTenThousandAndTenMillion) {
    const std::vector<std::pair<int64_t, std::wstring>> cases = {
        {0, L"0 Bytes"},         {9'999, L"9999 Bytes"}, {10'000, L"10 kB"}, {10'999, L"10 kB"},
        {9'999'999, L"9999 kB"}, {10'000'000, L"10 MB"}, {-5, L"-5 Bytes"},  {INT64_MAX, L"9223372036854 MB"},
    };
    for (const auto& [bytes, text] : cases) EXPECT_EQ(FormatTrafficSize(bytes), text) << bytes;
}

TEST(ValueFormattingTest, DurationPadsMinutesOnlyWithHours) {
    const std::vector<std::pair<uint64_t, std::wstring>> cases = {
        {0, L"0:00"},        {7, L"0:07"},
        {59, L"0:59"},       {309, L"5:09"},
        {600, L"10:00"},     {3'599, L"59:59"},
        {3'600, L"1:00:00"}, {3'661, L"1:01:01"},
        {3'909, L"1:05:09"}, {360'000, L"100:00:00"},
    };
    for (const auto& [seconds, text] : cases) EXPECT_EQ(FormatDuration(seconds), text) << seconds;
}

TEST(ValueFormattingTest, SessionTypeNames) {
    struct Case {
        int type;
        bool flag;
        const wchar_t* name;
    };
    const std::vector<Case> cases = {
        {1, true, L"RemoteControl"},  {1, false, L"RemoteSupport"},
        {10, true, L"RemoteControl"}, {10, false, L"RemoteSupport"},
        {5, false, L"Filetransfer"},  {6, true, L"VPN"},
        {7, false, L"SessionPlayer"}, {7, true, L""},
        {9, false, L"Meeting"},       {9, true, L"Meeting"},
        {11, false, L"WebControl"},   {3, false, L"Unknown"},
        {3, true, L"Unknown"},        {0, false, L"Unknown"},
        {-1, true, L"Unknown"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SessionTypeToString(c.type, c.flag), c.name) << c.type << " " << c.flag;
}

class SecondsSinceTest : public fltest::CoreRuntime {
protected:
    static uint32_t TickCountNow() { return static_cast<uint32_t>(DurationClock().GetTickCount()); }
};

TEST_F(SecondsSinceTest, CountsWholeSecondsOfTheMonotonicClock) {
    const uint32_t start = TickCountNow();
    EXPECT_EQ(FormatSecondsSince(start), L"0:00");
    Time().Advance(std::chrono::milliseconds(999));
    EXPECT_EQ(FormatSecondsSince(start), L"0:00");
    Time().Advance(std::chrono::seconds(65) - std::chrono::milliseconds(999));
    EXPECT_EQ(FormatSecondsSince(start), L"1:05");
}

TEST_F(SecondsSinceTest, ATickCountFromBeforeTheWrapStillCounts) {
    // Ten seconds ago, counted in 32 bits: the subtraction wraps like the tick count.
    const uint32_t tenSecondsAgo = TickCountNow() - 10'000u;
    EXPECT_EQ(FormatSecondsSince(tenSecondsAgo), L"0:10");
}

TEST_F(SecondsSinceTest, CountsAcrossTheWrapOfTheTickCount) {
    DurationClock clock;
    // Up to two seconds before the 32-bit tick count wraps, then five seconds on, across the wrap.
    Time().Advance(std::chrono::milliseconds(clock.GetTicksUntilWrap()) - std::chrono::milliseconds(2000));
    const auto start = static_cast<uint32_t>(clock.GetTickCount());
    Time().Advance(std::chrono::seconds(5));
    ASSERT_LT(static_cast<uint32_t>(clock.GetTickCount()), start) << "the count wrapped";
    EXPECT_EQ(FormatSecondsSince(start), L"0:05");
}

}  // namespace
