#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsAdapter.h"
#include "Core/Settings/MachineSettings/MachineSettingsFixture.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Core/Settings/MachineSettings/MachineSettingsKeys.h"
#include "Core/Settings/SettingValuePrinter.h"

namespace {

using flnetwork::MachineSettings;
using flnetwork::MachineSettingsAdapter;
using flsettings::SettingValue;
namespace K = flnetwork::MachineSettingsKeys;
namespace N = flhelper::SettingsNames;

class MachineSettingsAdapterTest : public fltest::MachineSettingsFixture {};

TEST_F(MachineSettingsAdapterTest, ReadsWritesAndTellsChangesByName) {
    const auto settings = NewSettings();
    MachineSettingsAdapter adapter(flstd::nn_checked(settings));
    EXPECT_EQ(adapter.GetSettings(), settings);

    int calls = 0;
    boost::signals2::scoped_connection connection = adapter.ConnectChanged(
        K::ConnectionProtocol, [&calls] { ++calls; }, true);
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(adapter.GetInt(K::ConnectionProtocol), 8);
    adapter.SetInt(K::ConnectionProtocol, 4);
    EXPECT_EQ(adapter.GetInt(K::ConnectionProtocol), 4);
    EXPECT_EQ(settings->GetInt(K::ConnectionProtocol), 4);
    EXPECT_EQ(calls, 2);

    adapter.SetBool(K::WormholeForceSwitch, true);
    EXPECT_TRUE(adapter.GetBool(K::WormholeForceSwitch));
    adapter.SetString(K::CustomRouter, L"router.example.org");
    EXPECT_EQ(adapter.GetString(K::CustomRouter), L"router.example.org");
    adapter.SetStringList(K::LastMACUsed, {L"00:11:22:33:44:55"});
    EXPECT_EQ(adapter.GetStringList(K::LastMACUsed), std::vector<std::wstring>{L"00:11:22:33:44:55"});
    adapter.SetValue(K::UDPMaxPunches, SettingValue(int32_t{3}));
    EXPECT_EQ(adapter.GetValue(K::UDPMaxPunches), SettingValue(int32_t{3}));

    connection.disconnect();
    adapter.SetInt(K::ConnectionProtocol, 2);
    EXPECT_EQ(calls, 2);
}

TEST_F(MachineSettingsAdapterTest, AttractionGuidComesBackFromItsBackupOnlyWhenMissing) {
    struct Row {
        const char* why;
        std::wstring guid;
        std::wstring backup;
        bool moved;
        std::wstring guidAfter;
        std::wstring backupAfter;
    };
    const std::vector<Row> rows = {
        {"only the backup is set", L"", L"{B}", true, L"{B}", L""},
        {"both are set", L"{A}", L"{B}", false, L"{A}", L"{B}"},
        {"neither is set", L"", L"", false, L"", L""},
        {"only the GUID is set", L"{A}", L"", false, L"{A}", L""},
    };
    const auto settings = NewSettings();
    MachineSettingsAdapter adapter(flstd::nn_checked(settings));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        adapter.SetString(N::MIDAttractionGUID, row.guid);
        adapter.SetString(N::MIDAttractionGUIDBackup, row.backup);
        EXPECT_EQ(adapter.RestoreAttractionGUID(), row.moved);
        EXPECT_EQ(adapter.GetString(N::MIDAttractionGUID), row.guidAfter);
        EXPECT_EQ(adapter.GetString(N::MIDAttractionGUIDBackup), row.backupAfter);
    }
}

TEST_F(MachineSettingsAdapterTest, ForwardsTheHandOversAndNeedsASettingsObject) {
    const auto settings = NewSettings();
    MachineSettingsAdapter adapter(flstd::nn_checked(settings));
    fltest::RecordingConnection refused(false);
    EXPECT_FALSE(adapter.SendAllMachineSettings(refused));
    EXPECT_FALSE(adapter.SynchroniseAllInternalMachineSettings(refused));
    EXPECT_TRUE(refused.sent.empty());
    fltest::RecordingConnection accepted(true);
    EXPECT_TRUE(adapter.SendAllMachineSettings(accepted));
    EXPECT_TRUE(adapter.SynchroniseAllInternalMachineSettings(accepted));
    EXPECT_EQ(accepted.sent.size(), 2u);

    EXPECT_THROW(
        {
            try {
                MachineSettingsAdapter none(flstd::nn_checked(std::shared_ptr<MachineSettings>()));
            } catch (const std::logic_error& error) {
                EXPECT_STREQ(error.what(), "nn_checked nullable is null");
                throw;
            }
        },
        std::logic_error);
}

TEST_F(MachineSettingsAdapterTest, GlobalHandsOutCopiesAndIsEmptyWhileNoneIsInstalled) {
    EXPECT_EQ(flnetwork::GetMachineSettings(), nullptr);
    std::weak_ptr<MachineSettings> watched;
    {
        auto settings = NewSettings();
        watched = settings;
        flnetwork::SetMachineSettings(std::move(settings));
    }
    const std::shared_ptr<MachineSettings> copy = flnetwork::GetMachineSettings();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy, watched.lock());

    // A reader's copy keeps the object alive after the global lets go.
    flnetwork::ResetMachineSettingsForTests();
    EXPECT_EQ(flnetwork::GetMachineSettings(), nullptr);
    EXPECT_FALSE(watched.expired());
    EXPECT_EQ(copy->GetInt(K::AllowedConnectionProtocols), 15);
}

}  // namespace
