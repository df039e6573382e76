#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Notices/FormatConsoleUrl.h"
#include "Core/Settings/MockSettings.h"
#include "Platform/Localization/StringTable.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flplatform::StringTable;
using flshared::FormatConsoleUrl;
using ::testing::NiceMock;
using ::testing::Return;

class FormatConsoleUrlTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        StringTable::ResetForTests();
    }
    void TearDown() override {
        StringTable::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<NiceMock<fltest::MockSettings>> SettingsWithPrefix(int32_t prefix) {
        auto settings = std::make_shared<NiceMock<fltest::MockSettings>>();
        ON_CALL(*settings, GetIntValue(std::wstring(L"ConsoleUrlPrefix"))).WillByDefault(Return(prefix));
        return settings;
    }
};

TEST_F(FormatConsoleUrlTest, TheSettingSelectsTheLabelAndEmptyLabelsFallBackToLabel0) {
    struct Case {
        int32_t prefix;
        std::wstring url;
    };
    const Case cases[] = {
        {0, L"https://console.example.test/"},         {3, L"https://console-dev3.example.test/"},
        {14, L"https://console-stage4.example.test/"}, {15, L"https://console.example.test/"},
        {20, L"https://console.example.test/"},        {-1, L"https://console.example.test/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormatConsoleUrl(SettingsWithPrefix(c.prefix)), c.url) << c.prefix;
    }
}

TEST_F(FormatConsoleUrlTest, WithoutSettingsObjectTheProductionConsoleIsUsed) {
    EXPECT_EQ(FormatConsoleUrl(nullptr), L"https://console.example.test/");
}

TEST_F(FormatConsoleUrlTest, TheLabelFillsTheTranslatedPatternWherePlaced) {
    StringTable::SetEntryForTests("IDS_CONSOLE_URL_PREFIX", "https://example.test/%1%/login");
    EXPECT_EQ(FormatConsoleUrl(SettingsWithPrefix(6)), L"https://example.test/-test1/login");
}

TEST_F(FormatConsoleUrlTest, APatternWithTwoPlaceholdersLogsTheLineAndGivesEmptyText) {
    const fltest::LogCapture log;
    StringTable::SetEntryForTests("IDS_CONSOLE_URL_PREFIX", "https://console%1%.example.test/%2%");
    std::wstring url = L"unset";
    EXPECT_NO_THROW(url = FormatConsoleUrl(SettingsWithPrefix(3)));
    EXPECT_EQ(url, L"");
    EXPECT_EQ(log.Count(L"Error when formatting DIZ URL."), 1u);
    EXPECT_TRUE(log.Contains(LogLevelError, L"Error when formatting DIZ URL."));
}

TEST_F(FormatConsoleUrlTest, AnUnformattablePatternIsNotLoggedAboveError) {
    const fltest::LogCapture log;
    SetLogLevel(LogLevelCritical);
    StringTable::SetEntryForTests("IDS_CONSOLE_URL_PREFIX", "https://console%1%%2%");
    EXPECT_EQ(FormatConsoleUrl(SettingsWithPrefix(0)), L"");
    EXPECT_EQ(log.Count(L"Error when formatting DIZ URL."), 0u);
}

}  // namespace
