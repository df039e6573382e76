#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/ClientSettings/ClientSettings.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/UserSettings/UserSettings.h"
#include "Core/StatisticsEvents/SettingsListener/StatisticsSettingsListener.h"
#include "Support/CoreRuntime.h"

namespace {

using flclientstatistics::StatisticsSettingsListener;
using flsettings::PropertyFlags;

// The client's own property tables must never mark a secret for the settings report: the report leaves the
// machine, and the listener stops the program on a reported property with the encrypted mark.
class StatisticsRegisteredSettingsTest : public fltest::CoreRuntime {};

// The user settings leave the rule for settings of other processes to the owner.
class TableUserSettings : public flshared::UserSettings {
public:
    using flshared::UserSettings::UserSettings;
    bool ApplyRemoteSetting(const flhelper::BCommand&) override { return false; }
};

std::string Lower(const std::wstring& name) {
    std::string text = flstd::WideToUtf8(name);
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

TEST_F(StatisticsRegisteredSettingsTest, NoReportedPropertyIsASecret) {
    struct Table {
        const char* what;
        std::function<std::shared_ptr<flsettings::ISettings>()> make;
    };
    const std::vector<Table> tables = {
        {"core properties",
         [] {
             return std::make_shared<flhelper::Settings>(L"Core", 0, flhelper::Settings::ConverterList{},
                                                         flsettings::RegistryView::Default, nullptr, false);
         }},
        {"client settings",
         [] {
             return std::make_shared<flclientbase::ClientSettings>(
                 L"Client", 0, flclientbase::ClientSettings::ConverterList{},
                 flsettings::RegistryView::Default, nullptr, false);
         }},
        {"user settings",
         [] {
             return std::make_shared<TableUserSettings>(L"UserSettings",
                                                        flshared::UserSettings::IdentifierSource{}, nullptr);
         }},
        {"machine settings",
         [] { return std::make_shared<flnetwork::MachineSettings>(L"15.1.2 BK", nullptr, false); }},
    };
    const std::vector<std::string> secretWords = {"password", "passwd", "pwd", "key",
                                                  "token",    "secret", "cert"};

    for (const Table& table : tables) {
        SCOPED_TRACE(table.what);
        const auto settings = table.make();
        size_t properties = 0;
        settings->ApplyPropertyContainer(
            [&](const std::wstring& name, PropertyFlags flags, const flsettings::SettingValue&) {
                ++properties;
                if (!flsettings::IsReportedInStatistics(flags)) return;
                SCOPED_TRACE(flstd::WideToUtf8(name));
                EXPECT_EQ(flags & StatisticsSettingsListener::ForbiddenForReported, 0u);
                const std::string lower = Lower(name);
                for (const std::string& word : secretWords) {
                    EXPECT_EQ(lower.find(word), std::string::npos) << "looks like a secret: " << word;
                }
            },
            false);
        // The walk saw the table (a silently empty walk would pass every check).
        EXPECT_GT(properties, 0u);
    }
}

}  // namespace
