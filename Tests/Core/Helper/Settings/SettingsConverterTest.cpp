#include <gtest/gtest.h>

#include <string>

#include "Core/Helper/Settings/SettingsConverter.h"
#include "Core/Settings/SettingValuePrinter.h"

namespace {

using flsettings::ConvertedSetting;
using flsettings::ConvertedSettings;
using flsettings::SettingValue;

TEST(SettingsConverterTest, EnableLoggingIsTheLoggingProperty) {
    const flhelper::SettingsConverter converter;
    EXPECT_EQ(converter.Convert(L"EnableLogging", SettingValue(false), 7),
              (ConvertedSettings{ConvertedSetting{L"Logging", SettingValue(false), 7}}));
    // The context changes nothing.
    EXPECT_EQ(converter.ConvertWithContext(L"EnableLogging", SettingValue(true), 0, 42),
              (ConvertedSettings{ConvertedSetting{L"Logging", SettingValue(true), 0}}));
}

TEST(SettingsConverterTest, OtherKeysAreNotItsOwn) {
    const flhelper::SettingsConverter converter;
    for (const wchar_t* key : {L"Logging", L"enablelogging", L"StaySignedIn", L""}) {
        SCOPED_TRACE(std::wstring(key));
        EXPECT_TRUE(converter.Convert(key, SettingValue(true), 0).empty());
    }
}

}  // namespace
