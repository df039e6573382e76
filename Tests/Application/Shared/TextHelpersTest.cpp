#include <gtest/gtest.h>

#include <cstdlib>
#include <locale>
#include <string>

#include "Application/Shared/IdFormatting.h"
#include "Application/Shared/StringCompare.h"
#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/SavedEnvironment.h"

namespace {

using flshared::StringCompare;

class TextHelpersTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        StringCompare::ResetLocaleLogForTests();
    }
};

TEST_F(TextHelpersTest, DigitGroupsOfThreeCountFromTheEnd) {
    struct Case {
        const wchar_t* text;
        const wchar_t* grouped;
    };
    const Case cases[] = {
        {L"123456789", L"123 456 789"},
        {L"1234", L"1 234"},
        {L"1234567", L"1 234 567"},
        {L"123", L"123"},
        {L"12", L"12"},
        {L"", L""},
    };
    for (const Case& item : cases) {
        EXPECT_EQ(flshared::InsertDigitGroupSpaces(item.text), item.grouped) << item.text;
        EXPECT_EQ(flshared::FormatIdForDisplay(item.text, true), item.grouped) << item.text;
        EXPECT_EQ(flshared::FormatIdForDisplay(item.text, false), item.text) << item.text;
    }
}

TEST_F(TextHelpersTest, ComparerModes) {
    struct Case {
        int mode;
        const wchar_t* a;
        const wchar_t* b;
        bool expected;
    };
    const Case cases[] = {
        {StringCompare::ModeLessOrEqual, L"abc", L"abc", true},
        {StringCompare::ModeLess, L"abc", L"abc", false},
        {StringCompare::ModeGreater, L"abc", L"abc", false},
        {StringCompare::ModeLess, L"abc", L"abd", true},
        {StringCompare::ModeLess, L"abd", L"abc", false},
        {StringCompare::ModeGreater, L"abd", L"abc", true},
        {StringCompare::ModeLessOrEqual, L"abd", L"abc", false},
        {StringCompare::ModeLessOrEqual, L"", L"a", true},
        {3, L"abc", L"abd", false},
        {3, L"abd", L"abc", false},
        {3, L"abc", L"abc", false},
        {0, L"abc", L"abd", false},
    };
    for (const Case& item : cases) {
        const StringCompare comparer(std::locale::classic(), item.mode);
        EXPECT_EQ(comparer(item.a, item.b), item.expected) << item.mode << " " << item.a << " " << item.b;
    }

    StringCompare comparer(std::locale::classic(), 3);
    StringCompare::SetDefaultMode(comparer);
    EXPECT_EQ(comparer.GetMode(), StringCompare::ModeLess);
    EXPECT_TRUE(comparer(L"a", L"b"));
}

TEST_F(TextHelpersTest, TheFirstNativeComparerLogsItsLocaleOnce) {
    fltest::LogCapture log;
    const StringCompare first(StringCompare::ModeLess);
    const StringCompare second(StringCompare::ModeLess);
    const StringCompare explicitLocale(std::locale::classic(), StringCompare::ModeLess);
    EXPECT_EQ(log.Count(L"StringCompare locale: "), 1u);
    const std::string name = first.GetLocale().name();
    EXPECT_TRUE(
        log.Contains(LogLevelInfo, L"StringCompare locale: " + std::wstring(name.begin(), name.end())));
}

TEST_F(TextHelpersTest, AnUninstalledLocaleInTheEnvironmentFallsBackToTheClassicOne) {
    fltest::SavedEnvironment saved({"LC_ALL", "LC_COLLATE", "LANG"});
    ::setenv("LC_ALL", "xx_NOWHERE.UTF-8", 1);
    fltest::LogCapture log;
    const StringCompare comparer(StringCompare::ModeLess);
    EXPECT_EQ(comparer.GetLocale().name(), std::locale::classic().name());
    EXPECT_TRUE(comparer(L"apple", L"banana"));
    EXPECT_FALSE(comparer(L"banana", L"apple"));
    EXPECT_TRUE(log.Contains(L"StringCompare locale: C"));
}

}  // namespace
