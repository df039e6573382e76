#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Command/ByteArrayHelper.h"
#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Statistics/StatisticsEventBurnedException.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::StatisticsEvent;
using flhelper::StatisticsEventBurnedException;
using flhelper::StatisticsEventRegistry;

class StatisticsEventTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        StatisticsEventRegistry::ResetForTests();
    }
    void TearDown() override {
        StatisticsEventRegistry::ResetForTests();
        CoreRuntime::TearDown();
    }

    // The list form: each element a u32 length and the UTF-16LE text.
    static flstd::ByteArrayWrapper List(const std::vector<std::wstring>& items) {
        std::vector<flstd::ByteArrayWrapper> elements;
        for (const std::wstring& item : items)
            elements.push_back(flhelper::SerializeWideStringUtf16(item, false));
        return flhelper::ByteArrayHelper::VectorToByteArray(elements);
    }
};

TEST_F(StatisticsEventTest, AnEventWithAnEmptyCodeIsNotRegistered) {
    EXPECT_EQ(StatisticsEventRegistry::GetCount(), 1u);
    const std::vector<std::vector<std::string>> partial = {{"", "NET", "SESS", "STAT"},
                                                           {"FL", "", "SESS", "STAT"},
                                                           {"FL", "NET", "", "STAT"},
                                                           {"FL", "NET", "SESS", ""}};
    for (const auto& codes : partial) {
        const StatisticsEvent event(codes[0], codes[1], codes[2], codes[3]);
        EXPECT_EQ(event.GetIndex(), 0u);
        EXPECT_EQ(event.GetTags().at("N"), codes[0]);
        EXPECT_EQ(event.GetTags().at("E"), codes[3]);
    }
    EXPECT_EQ(StatisticsEventRegistry::GetCount(), 1u);
}

TEST_F(StatisticsEventTest, KindsAreNumberedInTheOrderOfFirstRegistration) {
    const StatisticsEvent first("FL", "NET", "SESS", "STAT");
    EXPECT_EQ(first.GetIndex(), 1u);
    EXPECT_EQ(StatisticsEvent("FL", "NET", "SESS", "STAT").GetIndex(), 1u);
    EXPECT_EQ(StatisticsEvent("FL", "GUI", "MAIN", "OPEN").GetIndex(), 2u);
    EXPECT_EQ(StatisticsEventRegistry::GetCount(), 3u);

    const StatisticsEvent copy = first;
    EXPECT_EQ(copy.GetIndex(), 1u);
    EXPECT_EQ(copy.GetTags(),
              (flhelper::StatisticsTags{{"N", "FL"}, {"L", "NET"}, {"G", "SESS"}, {"E", "STAT"}}));
}

TEST_F(StatisticsEventTest, TheRegistryKeySeparatesCodesSoTheyCannotRunTogether) {
    EXPECT_EQ(StatisticsEventRegistry::MakeKey("a", "b", "c", "d"),
              "a\x1F"
              "b\x1F"
              "c\x1F"
              "d");
    // The same letters split differently are different kinds.
    EXPECT_NE(StatisticsEvent("ab", "c", "d", "e").GetIndex(),
              StatisticsEvent("a", "bc", "d", "e").GetIndex());
}

TEST_F(StatisticsEventTest, ABurnedKindCanNoLongerBeMade) {
    StatisticsEventRegistry::Burn("w", "x", "y", "z");
    try {
        StatisticsEvent event("w", "x", "y", "z");
        FAIL() << "no exception";
    } catch (const StatisticsEventBurnedException& exception) {
        EXPECT_STREQ(exception.what(), "w-x-y-z");
    }
    // Burning again is no change; the burned kind still holds its number.
    EXPECT_NO_THROW(StatisticsEventRegistry::Burn("w", "x", "y", "z"));
    EXPECT_EQ(StatisticsEventRegistry::GetCount(), 2u);
}

TEST_F(StatisticsEventTest, BurningARegisteredKindThrowsAtOnce) {
    const StatisticsEvent event("FL", "NET", "SESS", "STAT");
    EXPECT_THROW(StatisticsEventRegistry::Burn("FL", "NET", "SESS", "STAT"), StatisticsEventBurnedException);
    // The kind stays usable.
    EXPECT_EQ(StatisticsEvent("FL", "NET", "SESS", "STAT").GetIndex(), event.GetIndex());
}

TEST_F(StatisticsEventTest, FromByteArrayNeedsExactlyFourStringsOfAUsableKind) {
    const StatisticsEvent event = StatisticsEvent::FromByteArray(List({L"FL", L"NET", L"SESS", L"STAT"}));
    EXPECT_EQ(event.GetIndex(), 1u);
    EXPECT_EQ(event.GetTags(),
              (flhelper::StatisticsTags{{"N", "FL"}, {"L", "NET"}, {"G", "SESS"}, {"E", "STAT"}}));

    const StatisticsEvent back = StatisticsEvent::FromByteArray(event.ToByteArray());
    EXPECT_EQ(back.GetTags(), event.GetTags());
    EXPECT_EQ(back.GetIndex(), event.GetIndex());

    const flhelper::StatisticsTags empty{{"N", ""}, {"L", ""}, {"G", ""}, {"E", ""}};
    for (const auto& bytes :
         {List({L"FL", L"NET", L"SESS"}), List({L"FL", L"NET", L"SESS", L"STAT", L"X"}), List({}),
          flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>("\x05\0\0\0A"), 5)}) {
        const StatisticsEvent made = StatisticsEvent::FromByteArray(bytes);
        EXPECT_EQ(made.GetIndex(), 0u);
        EXPECT_EQ(made.GetTags(), empty);
    }

    StatisticsEventRegistry::Burn("w", "x", "y", "z");
    const StatisticsEvent burned = StatisticsEvent::FromByteArray(List({L"w", L"x", L"y", L"z"}));
    EXPECT_EQ(burned.GetIndex(), 0u);
    EXPECT_EQ(burned.GetTags(), empty);
}

TEST_F(StatisticsEventTest, FromByteArrayKeepsNonAsciiCodesAsUtf8) {
    const StatisticsEvent event =
        StatisticsEvent::FromByteArray(List({L"FL", L"NET", L"\u00C9T\u00C9", L"STAT"}));
    EXPECT_EQ(event.GetTags().at("G"), "\xC3\x89T\xC3\x89");
}

}  // namespace
