#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AccessControlSettingsFixture.h"
#include "Core/Settings/AccessControl/AccessControlsData.h"
#include "Core/Settings/AccessControl/ClientAccessControl.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"
#include "Core/Settings/AccessControl/RCAccessControlSettings.h"
#include "Core/Settings/AccessControl/ReadAccessControls.h"
#include "Core/Settings/SettingValuePrinter.h"

namespace {

using flclientbase::RCAccessControl;
using flsettings::SettingValue;
using flshared::RCAccessControlSettings;

class RCAccessControlSettingsTest : public fltest::AccessControlSettingsFixture {
protected:
    RCAccessControlSettings AccessSettings() const { return RCAccessControlSettings(settings); }
    const flshared::AccessControlKeys& Server() const { return flshared::ServerAccessControlKeys(); }
    const flshared::AccessControlKeys& Client() const { return flshared::ClientAccessControlKeys(); }
};

TEST_F(RCAccessControlSettingsTest, ServerSideKeysMirrorTheClientKeys) {
    EXPECT_EQ(Client().accessControlType, L"AccessControl\\AC_Client_AccessControlType");
    EXPECT_EQ(Client().allowDisableRemoteInput, L"AccessControl\\AC_Client_Custom_DisableRemoteImput");
    EXPECT_EQ(Client().printOnRemotePrinters,
              L"AccessControl\\AC_Client_Custom_AllowToPrintOnRemotePrinters");
    EXPECT_EQ(Server().accessControlType, L"AccessControl\\AC_Server_AccessControlType");
    EXPECT_EQ(Server().allowPartnerViewDesktop, L"AccessControl\\AC_Server_Custom_AllowPartnerViewDesktop");
    EXPECT_EQ(Server().executeScripts, L"AccessControl\\AC_Server_Custom_AllowExecuteScripts");
}

TEST_F(RCAccessControlSettingsTest, LoadMapsTheStoredType) {
    struct Row {
        int32_t storedType;
        uint32_t loadedType;
    };
    const Row rows[] = {{0, 0}, {1, 1}, {4, 4}, {9, 9}, {10, 10}, {11, 10}, {12, 10}, {-1, 10}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.storedType);
        Store(Server().accessControlType, SettingValue(row.storedType));
        const RCAccessControl loaded = AccessSettings().Load(RCAccessControlSettings::SideServer);
        EXPECT_EQ(loaded.GetAccessControlType(), row.loadedType);
        EXPECT_EQ(loaded, RCAccessControl(row.loadedType));
    }
}

TEST_F(RCAccessControlSettingsTest, LoadOfCustomTypeReadsTheSidesCustomRights) {
    Store(Server().accessControlType, SettingValue(int32_t{3}));
    Store(Server().fileTransfer, SettingValue(int32_t{0}));
    Store(Server().remoteControl, SettingValue(int32_t{1}));
    Store(Server().allowVPN, SettingValue(int32_t{7}));  // not an access value: denied
    Store(Server().shareFilesWithMe, SettingValue(int32_t{-4}));
    Store(Server().disableRemoteInputAtStart, SettingValue(true));
    Store(Server().executeScripts, SettingValue(int32_t{0}));
    // The client side's custom rights stay apart.
    Store(Client().printOnMyPrinters, SettingValue(int32_t{0}));

    const RCAccessControl loaded = AccessSettings().Load(RCAccessControlSettings::SideServer);
    EXPECT_EQ(loaded.GetAccessControlType(), 3u);
    EXPECT_EQ(loaded.GetFileTransfer(), 0);
    EXPECT_EQ(loaded.GetRemoteControl(), 1);
    EXPECT_EQ(loaded.GetAllowVPN(), 2);
    EXPECT_EQ(loaded.GetShareFilesWithMe(), 2);
    EXPECT_EQ(loaded.GetPrintOnMyPrinters(), 2);
    EXPECT_EQ(loaded.GetSwitchSides(), 0);
    EXPECT_TRUE(loaded.GetCustomFlag());
    EXPECT_EQ(loaded.GetExecuteScripts(), 0);

    RCAccessControl intoRecord(0);
    AccessSettings().Load(intoRecord, RCAccessControlSettings::SideServer);
    EXPECT_EQ(intoRecord.GetAccessControlType(), 3u);
    EXPECT_EQ(intoRecord, loaded);
}

TEST_F(RCAccessControlSettingsTest, SidesAreNumberedClientZeroServerOne) {
    Store(Client().accessControlType, SettingValue(int32_t{5}));
    Store(Server().accessControlType, SettingValue(int32_t{7}));
    EXPECT_EQ(AccessSettings().Load(0).GetAccessControlType(), 5u);
    EXPECT_EQ(AccessSettings().Load(1).GetAccessControlType(), 7u);
}

TEST_F(RCAccessControlSettingsTest, OtherSideAndMissingSettings) {
    EXPECT_EQ(AccessSettings().Load(2).GetAccessControlType(), 10u);
    EXPECT_EQ(AccessSettings().Load(-1).GetAccessControlType(), 10u);
    const RCAccessControlSettings without(nullptr);
    EXPECT_EQ(without.Load(0).GetAccessControlType(), 9u);
    EXPECT_EQ(without.LoadCustom(1).GetAccessControlType(), 9u);
    RCAccessControl record(0);
    without.Load(record, 1);
    EXPECT_EQ(record.GetAccessControlType(), 9u);
    EXPECT_EQ(record, RCAccessControl(9));
    without.Save(0, RCAccessControl(1));  // nothing to write to, and no failure
}

TEST_F(RCAccessControlSettingsTest, LoadHiddenChangesNothing) {
    RCAccessControl record(4);
    AccessSettings().LoadHidden(record, RCAccessControlSettings::SideServer);
    EXPECT_EQ(record.GetAccessControlType(), 4u);
    EXPECT_EQ(record, RCAccessControl(4));
}

TEST_F(RCAccessControlSettingsTest, SaveThenLoadGivesAnEqualRecord) {
    RCAccessControl custom(3);
    custom.SetFileTransfer(0);
    custom.SetAllowDisableRemoteInput(1);
    custom.SetSwitchSides(0);
    custom.SetPrintOnRemotePrinters(0);
    custom.SetDisableRemoteInputAtStart(true);
    custom.SetExecuteScripts(1);
    for (const int32_t side : {0, 1}) {
        SCOPED_TRACE(side);
        AccessSettings().Save(side, custom);
        const RCAccessControl loaded = AccessSettings().Load(side);
        EXPECT_EQ(loaded.GetAccessControlType(), 3u);
        EXPECT_EQ(loaded, custom);
    }
    AccessSettings().Save(1, RCAccessControl(6));
    EXPECT_EQ(settings->GetInt(Server().accessControlType), 6);
    EXPECT_EQ(AccessSettings().Load(1), RCAccessControl(6));
    EXPECT_EQ(AccessSettings().Load(1).GetAccessControlType(), 6u);
    // The client side kept its custom record.
    EXPECT_EQ(AccessSettings().Load(0), custom);
}

TEST_F(RCAccessControlSettingsTest, SaveWithoutExecuteScriptsStoresDenied) {
    RCAccessControl custom(3);
    custom.SetExecuteScripts(std::nullopt);
    Store(Client().executeScripts, SettingValue(int32_t{0}));
    AccessSettings().Save(0, custom);
    EXPECT_EQ(settings->GetInt(Client().executeScripts), 2);
}

// The setter-based writer and reader, watched through plain functions.
TEST_F(RCAccessControlSettingsTest, ClientWriterWritesEveryRightButSwitchSidesInOrder) {
    std::vector<std::pair<std::wstring, SettingValue>> written;
    const auto setter = [&written](const std::wstring& name, const SettingValue& value) {
        written.emplace_back(name, value);
    };
    RCAccessControl custom(3);
    custom.SetExecuteScripts(std::nullopt);
    custom.SetDisableRemoteInputAtStart(true);
    flshared::WriteClientCustomAccessControl(custom, setter);
    flshared::WriteClientAccessControlType(3, setter);

    const std::vector<std::pair<std::wstring, SettingValue>> expected = {
        {Client().fileTransfer, SettingValue(int32_t{2})},
        {Client().remoteControl, SettingValue(int32_t{2})},
        {Client().allowDisableRemoteInput, SettingValue(int32_t{2})},
        {Client().disableRemoteInputAtStart, SettingValue(true)},
        {Client().controlRemoteFL, SettingValue(int32_t{2})},
        {Client().allowVPN, SettingValue(int32_t{2})},
        {Client().allowPartnerViewDesktop, SettingValue(int32_t{2})},
        {Client().shareMyFiles, SettingValue(int32_t{2})},
        {Client().shareFilesWithMe, SettingValue(int32_t{2})},
        {Client().printOnMyPrinters, SettingValue(int32_t{2})},
        {Client().printOnRemotePrinters, SettingValue(int32_t{2})},
        {Client().executeScripts, SettingValue(int32_t{2})},
        {Client().accessControlType, SettingValue(int32_t{3})},
    };
    EXPECT_EQ(written, expected);
}

TEST_F(RCAccessControlSettingsTest, ClientReaderUsesBothGettersAndNeedsThem) {
    std::map<std::wstring, int32_t> ints = {{Client().accessControlType, 3}, {Client().allowVPN, 0}};
    const auto intGetter = [&ints](const std::wstring& name) { return ints.count(name) ? ints[name] : 1; };
    const auto boolGetter = [](const std::wstring& name) {
        return name == flshared::ClientAccessControlKeys().disableRemoteInputAtStart;
    };
    EXPECT_EQ(flshared::ReadClientAccessControlType(intGetter), 3);
    const RCAccessControl read = flshared::ReadClientCustomAccessControl(intGetter, boolGetter);
    EXPECT_EQ(read.GetAccessControlType(), 3u);
    EXPECT_EQ(read.GetAllowVPN(), 0);
    EXPECT_EQ(read.GetFileTransfer(), 1);
    EXPECT_EQ(read.GetSwitchSides(), 0);
    EXPECT_EQ(read.GetExecuteScripts(), 1);
    EXPECT_TRUE(read.GetCustomFlag());

    EXPECT_THROW(flshared::ReadClientCustomAccessControl(intGetter, {}), std::bad_function_call);
    EXPECT_THROW(flshared::WriteClientAccessControlType(3, {}), std::bad_function_call);
}

TEST_F(RCAccessControlSettingsTest, ReadAccessControlsNumbersServerZeroClientOne) {
    Store(Server().accessControlType, SettingValue(int32_t{1}));
    Store(Client().accessControlType, SettingValue(int32_t{8}));

    const AccessControlsData server = ReadAccessControls(*settings, 0);
    EXPECT_EQ(server.Value(1), 1);
    AccessControlsData expectedServer = AccessControlsData::FromRCAccessControl(RCAccessControl(1));
    expectedServer.Value(1) = 1;
    EXPECT_EQ(server.values, expectedServer.values);

    const AccessControlsData client = ReadAccessControls(*settings, 1);
    EXPECT_EQ(client.Value(1), 8);
    EXPECT_EQ(client.Value(7), 1);  // VPN confirm all

    const AccessControlsData other = ReadAccessControls(*settings, 2);
    for (const int32_t value : other.values) EXPECT_EQ(value, -1);
}

TEST_F(RCAccessControlSettingsTest, ReadAccessControlsOfCustomTypeReadsTheStoredRights) {
    Store(Server().accessControlType, SettingValue(int32_t{3}));
    Store(Server().fileTransfer, SettingValue(int32_t{0}));
    Store(Server().printOnMyPrinters, SettingValue(int32_t{1}));
    Store(Server().executeScripts, SettingValue(int32_t{9}));
    const AccessControlsData data = ReadAccessControls(*settings, 0);
    EXPECT_EQ(data.Value(1), 3);
    EXPECT_EQ(data.Value(2), 0);   // file transfer
    EXPECT_EQ(data.Value(3), 2);   // remote control
    EXPECT_EQ(data.Value(5), 0);   // switch sides: not stored
    EXPECT_EQ(data.Value(12), 1);  // print on my printers
    EXPECT_EQ(data.Value(13), 0);  // session recording
    EXPECT_EQ(data.Value(14), 2);  // a stored 9 is no access value
}

TEST_F(RCAccessControlSettingsTest, FromRCAccessControlFollowsTheReportOrder) {
    RCAccessControl custom(3);
    custom.SetFileTransfer(0);
    custom.SetRemoteControl(1);
    custom.SetShareMyFiles(0);
    custom.SetPrintOnRemotePrinters(1);
    custom.SetPrintOnMyPrinters(0);
    custom.SetSessionRecording(1);
    custom.SetExecuteScripts(std::nullopt);
    const AccessControlsData data = AccessControlsData::FromRCAccessControl(custom);
    const std::array<int32_t, 14> expected = {-1, 0, 1, 2, 2, 2, 2, 2, 0, 2, 1, 0, 1, -1};
    EXPECT_EQ(data.values, expected);

    const AccessControlsData fullAccess = AccessControlsData::FromRCAccessControl(RCAccessControl(0));
    EXPECT_EQ(fullAccess.Value(1), -1);
    EXPECT_EQ(fullAccess.Value(14), 1);
    EXPECT_THROW(fullAccess.Value(15), std::out_of_range);
    EXPECT_THROW(fullAccess.Value(0), std::out_of_range);
}

}  // namespace
