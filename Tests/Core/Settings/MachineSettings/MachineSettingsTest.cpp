#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsFixture.h"
#include "Core/Settings/MachineSettings/MachineSettingsKeys.h"
#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValuePrinter.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::BCommand;
using flhelper::CEncryption;
using flhelper::SettingsIPCContainer;
using flnetwork::MachineSettings;
using flsettings::PropertyChangedBy;
using flsettings::PropertyFlags;
using flsettings::SettingValue;
namespace K = flnetwork::MachineSettingsKeys;
namespace Flag = flsettings::PropertyFlag;

SettingValue Int(int32_t value) { return SettingValue(value); }
SettingValue Text(const std::wstring& text) { return SettingValue(text); }

std::string TupleBytes(const flstd::ByteArrayTuple& tuple) {
    return std::string(reinterpret_cast<const char*>(tuple.second.get()), tuple.first);
}

// Test-only properties with the attribute words the rules look at.
constexpr wchar_t Remoteable[] = L"TestRemoteable";
constexpr wchar_t RemoteableSecret[] = L"TestRemoteableSecret";
constexpr wchar_t SynchronisedOnly[] = L"TestSynchronisedOnly";
constexpr wchar_t Enforced[] = L"TestRemoteableEnforced";

class MachineSettingsTest : public fltest::MachineSettingsFixture {
protected:
    // A new object with the test properties registered (before the policies are read, so a policy can name
    // them).
    std::shared_ptr<MachineSettings> SettingsWithTestProperties() {
        auto settings = std::make_shared<MachineSettings>(L"15.1.2 BK", Storage(), false);
        settings->RegisterProperty(Remoteable, Int(1), Flag::KindInt32 | Flag::Remoteable);
        settings->RegisterProperty(RemoteableSecret, Text(L""),
                                   Flag::KindString | Flag::StoredEncrypted | Flag::Remoteable);
        settings->RegisterProperty(SynchronisedOnly, Int(7), Flag::KindInt32 | Flag::Synchronised);
        settings->RegisterProperty(Enforced, Int(1), Flag::KindInt32 | Flag::Remoteable);
        settings->ReloadPolicies(PolicyOptions());
        return settings;
    }

    static std::optional<SettingsIPCContainer> ContainerOf(const BCommand& command) {
        return SettingsIPCContainer::Deserialize(command.Serialize());
    }

    static std::vector<std::wstring> NamesIn(const SettingsIPCContainer& container) {
        std::vector<std::wstring> names;
        container.ForEach(
            [&names](const std::wstring& name, const SettingValue&, uint8_t) { names.push_back(name); });
        return names;
    }

    static bool Holds(const std::vector<std::wstring>& names, const std::wstring& name) {
        return std::find(names.begin(), names.end(), name) != names.end();
    }
};

struct KeyRow {
    std::wstring name;
    SettingValue defaultValue;
    PropertyFlags flags;
};

TEST_F(MachineSettingsTest, RegistersTheMachineKeysWithTheirDefaultsAndFlagWords) {
    const SettingValue yes{true};
    const SettingValue no{false};
    const SettingValue noText{std::wstring()};
    const SettingValue noBytes{flstd::ByteArrayTuple{}};
    const SettingValue noTexts{std::vector<std::wstring>()};
    const std::vector<KeyRow> rows = {
        {K::AllowedConnectionProtocols, Int(15), 0x240000001},
        {K::ConnectionProtocol, Int(8), 0x240000001},
        {K::WormholeSwitchThreshold, Int(5), 0x240000001},
        {K::WormholeForceSwitch, no, 0x1040000001},
        {K::WormholeRepeatSelectionTime, Int(120), 0x240000001},
        {K::UDPMaxPunches, Int(20), 0x240000001},
        {K::UDPToRouter, yes, 0x1040000001},
        {K::UDPPingVersion, Int(2), 0x240000001},
        {K::UDPHolepunchingProtocol, Int(0), 0x240000001},
        {K::LastMACUsed, noTexts, 0x4840000001},
        // Redirecting settings: options-password protected, not remoteable.
        {K::CustomRouter, noText, 0x840010001},
        {K::ConditionalAccessServers, noTexts, 0x4840010001},
        // Secrets: the stored-encrypted bit on top of the kind.
        {K::CertificateKey, noBytes, 0xA040000001},
        {L"PK", noBytes, 0xA040000001},
        {L"SK", noBytes, 0xA040000001},
        {L"CLIENT_CERT_KEY", noBytes, 0xA040000001},
        {L"IPCPassword", noText, 0x8840000001},
        {K::Certificate, noBytes, 0x2040000001},
        // Passwords.
        {L"PermanentPassword", noBytes, 0x2040000001},
        {L"PermanentPasswordDate", noText, 0x840000001},
        {L"MultiPwdMgmtIDs", noTexts, 0x4840000001},
        {L"MultiPwdMgmtPwdData", SettingValue(std::vector<flstd::ByteArrayTuple>()), 0x6040000001},
        {L"MultiPwdMgmtPwdDataDate", noTexts, 0x4840000001},
        {L"OwnSRPIdentifier", noText, 0x840000001},
        {L"OptionsPasswordHash", noBytes, 0x2040000001},
        // Incoming sessions: every right after confirmation; outgoing: type 0 with rights 0.
        {L"AccessControl\\AC_Server_AccessControlType", Int(1), 0x240000001},
        {L"AccessControl\\AC_Server_Custom_RemoteControlAccess", Int(1), 0x240000001},
        {L"AccessControl\\AC_Client_AccessControlType", Int(0), 0x240000001},
        {L"AccessControl\\AC_Client_Custom_RemoteControlAccess", Int(0), 0x240000001},
        {L"AccessControl\\AC_Server_Custom_DisableRemoteInputAtStart", no, 0x1040000001},
        // Transport and client keys come with the bases.
        {L"MaxConnectionsTcp", Int(150000), 0x240000001},
        {L"Restore_Session_WinSession_Id", Int(-1), 0},
    };
    const auto settings = NewSettings();
    for (const KeyRow& row : rows) {
        SCOPED_TRACE(flstd::WideToUtf8(row.name));
        EXPECT_TRUE(settings->IsRegistered(row.name));
        EXPECT_EQ(settings->GetValue(row.name), row.defaultValue);
        if (row.flags != 0) {
            EXPECT_EQ(settings->GetPropertyAttribute(row.name), row.flags);
        }
    }
    // Registered by the user interface's models, not here.
    for (const wchar_t* name : {L"ClientScaling_Mode", L"ClientWindow_Mode", L"ClientDpiScaling_Mode"}) {
        EXPECT_FALSE(settings->IsRegistered(name)) << flstd::WideToUtf8(name);
    }
}

TEST_F(MachineSettingsTest, ConnectionProtocolStartsAsTheBestAllowedOne) {
    struct Row {
        int32_t mask;
        int32_t first;
    };
    for (const Row row : {Row{15, 8}, Row{7, 4}, Row{6, 4}, Row{3, 2}, Row{1, 1}, Row{0, 0}, Row{16, 0}}) {
        EXPECT_EQ(MachineSettings::FirstAllowedConnectionProtocol(row.mask), row.first) << row.mask;
    }
}

TEST_F(MachineSettingsTest, EditionRules) {
    struct Row {
        uint32_t edition;
        bool canStoreGuid;
        bool lanOnlyAllowed;
    };
    const std::vector<Row> rows = {
        {2, false, true},   {3, false, true},  {5, false, true}, {10, false, false},
        {11, false, false}, {20, false, true}, {1, true, true},  {4, true, true},
    };
    const auto settings = NewSettings();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.edition);
        flversion::SetEditionId(row.edition);
        EXPECT_EQ(settings->CanStoreGUID(), row.canStoreGuid);
        EXPECT_EQ(settings->IsLanOnlyAllowed(), row.lanOnlyAllowed);
        // No edition of this program has a source for the encrypted value.
        EXPECT_FALSE(settings->GetEncryptedValue(true));
    }
    flversion::ResetEditionIdForTests();
    EXPECT_TRUE(settings->CanStoreGUID());
}

TEST_F(MachineSettingsTest, RemoteWriteWithTheCurrentPreviousValueIsWrittenAndSent) {
    const auto settings = SettingsWithTestProperties();
    std::vector<std::pair<BCommand, uint32_t>> sent;
    settings->SetSendFunction(
        [&sent](BCommand& command, uint32_t destination) { sent.emplace_back(command, destination); });

    settings->SetRemoteableValue(Remoteable, Int(1), Int(42));
    EXPECT_EQ(settings->GetValue(Remoteable), Int(42));
    ASSERT_EQ(sent.size(), 1u);
    const BCommand& command = sent.front().first;
    EXPECT_EQ(sent.front().second, MachineSettings::AllProcessesDestination);
    EXPECT_EQ(command.GetCommandClass(), 1);
    EXPECT_EQ(command.GetCommandType(), 3);
    EXPECT_EQ(command.GetParamString(1).second, Remoteable);
    EXPECT_EQ(flhelper::GetParamVariant(command, 2, 5).second, Int(42));

    // Without a send function the write still happens.
    settings->SetSendFunction({});
    settings->SetRemoteableValue(Remoteable, Int(42), Int(43));
    EXPECT_EQ(settings->GetValue(Remoteable), Int(43));
    EXPECT_EQ(sent.size(), 1u);
}

TEST_F(MachineSettingsTest, RemoteWritesThatMustNotActChangeNothingAndSendNothing) {
    WritePolicy(R"({"TestRemoteableEnforced": 5})");
    const auto settings = SettingsWithTestProperties();
    ASSERT_TRUE(settings->IsEnforced(Enforced));
    int sent = 0;
    settings->SetSendFunction([&sent](BCommand&, uint32_t) { ++sent; });

    struct Row {
        const char* why;
        std::wstring name;
        SettingValue previous;
        SettingValue value;
        SettingValue expectedAfter;
    };
    const std::vector<Row> rows = {
        {"the sender's previous value is stale", Remoteable, Int(2), Int(913377), Int(1)},
        {"the previous value is undefined", Remoteable, SettingValue(), Int(913377), Int(1)},
        {"a value of another kind", Remoteable, Int(1), Text(L"913377"), Int(1)},
        {"synchronised but not remoteable", SynchronisedOnly, Int(7), Int(913377), Int(7)},
        {"a local machine setting", K::UDPMaxPunches, Int(20), Int(913377), Int(20)},
        {"protected redirect", K::CustomRouter, Text(L""), Text(L"913377"), Text(L"")},
        {"enforced by a policy", Enforced, Int(5), Int(913377), Int(5)},
        {"not registered", L"TestUnknown", SettingValue(), Int(913377), SettingValue()},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.why);
        fltest::LogCapture log;
        settings->SetRemoteableValue(row.name, row.previous, row.value);
        EXPECT_EQ(settings->GetValue(row.name), row.expectedAfter);
        EXPECT_EQ(sent, 0);
        // The refusal names the setting, never the value.
        EXPECT_TRUE(
            log.Contains(LogLevelWarning, L"MachineSettings::SetRemoteableValue: '" + row.name + L"'"))
            << log.Text();
        EXPECT_EQ(log.Text().find("913377"), std::string::npos) << log.Text();
    }
}

TEST_F(MachineSettingsTest, SendAllIsRefusedBeforeAuthenticationAndNeverCarriesASecret) {
    const auto settings = SettingsWithTestProperties();
    settings->SetValue(RemoteableSecret, Text(L"s3cret-value"), 0, PropertyChangedBy::Logic);

    {
        fltest::LogCapture log;
        fltest::RecordingConnection connection(false);
        EXPECT_FALSE(settings->SendAllMachineSettings(connection));
        EXPECT_FALSE(settings->SynchroniseAllInternalMachineSettings(connection));
        EXPECT_TRUE(connection.sent.empty());
        EXPECT_TRUE(log.Contains(
            LogLevelError, L"MachineSettings::SendAllMachineSettings: IPC connection not authenticated"))
            << log.Text();
    }

    // Every secret of the tables, to check that none travels.
    std::vector<std::wstring> secrets;
    settings->ApplyPropertyContainer(
        [&secrets](const std::wstring& name, PropertyFlags flags, const SettingValue&) {
            if (flsettings::IsStoredEncrypted(flags)) secrets.push_back(name);
        },
        false);
    ASSERT_TRUE(Holds(secrets, RemoteableSecret));
    ASSERT_TRUE(Holds(secrets, L"SK"));

    fltest::RecordingConnection connection(true);
    ASSERT_TRUE(settings->SendAllMachineSettings(connection));
    ASSERT_TRUE(settings->SynchroniseAllInternalMachineSettings(connection));
    ASSERT_EQ(connection.sent.size(), 2u);

    const auto all = ContainerOf(connection.sent[0]);
    ASSERT_TRUE(all.has_value());
    EXPECT_EQ(all->GetContainerName(), "AllRemoteableMachineSettings");
    const auto remoteableNames = NamesIn(*all);
    EXPECT_TRUE(Holds(remoteableNames, Remoteable));
    EXPECT_TRUE(Holds(remoteableNames, Enforced));
    EXPECT_FALSE(Holds(remoteableNames, SynchronisedOnly));
    EXPECT_FALSE(Holds(remoteableNames, K::UDPMaxPunches));

    const auto internal = ContainerOf(connection.sent[1]);
    ASSERT_TRUE(internal.has_value());
    EXPECT_EQ(internal->GetContainerName(), "AllInternalMachineSettings");
    const auto internalNames = NamesIn(*internal);
    EXPECT_TRUE(Holds(internalNames, SynchronisedOnly));
    EXPECT_TRUE(Holds(internalNames, flhelper::SettingsNames::Uses_CustomServer));
    EXPECT_FALSE(Holds(internalNames, Remoteable));
    EXPECT_FALSE(Holds(internalNames, K::UDPMaxPunches));

    for (const std::wstring& secret : secrets) {
        SCOPED_TRACE(flstd::WideToUtf8(secret));
        EXPECT_FALSE(Holds(remoteableNames, secret));
        EXPECT_FALSE(Holds(internalNames, secret));
    }
    const std::string bytes = flstd::WideToUtf8(L"s3cret-value");
    for (const BCommand& command : connection.sent) {
        const auto wire = command.Serialize();
        const std::string text(reinterpret_cast<const char*>(wire.GetData()), wire.GetLength());
        EXPECT_EQ(text.find(bytes), std::string::npos);
    }
}

TEST_F(MachineSettingsTest, StartupLoadMakesLegacyKeysStoredOnlyEncryptedAndReusesThem) {
    const auto first = NewSettings();
    ASSERT_TRUE(first->LoadStartupSettings());
    const flstd::ByteArrayTuple pk = first->GetByteArray(L"PK");
    const flstd::ByteArrayTuple sk = first->GetByteArray(L"SK");
    ASSERT_NE(pk.first, 0u);
    ASSERT_NE(sk.first, 0u);
    const uint32_t checksum = CEncryption::GetPublicKeyChecksum();

    // The stored halves are accepted as a key pair.
    CEncryption::ResetOwnKeysForTests();
    EXPECT_TRUE(CEncryption::SetPrivateKeys(pk.second.get(), static_cast<uint32_t>(pk.first), sk.second.get(),
                                            static_cast<uint32_t>(sk.first)));
    EXPECT_EQ(CEncryption::GetPublicKeyChecksum(), checksum);

    // Neither appears in clear (raw or base64) in any file; the names do.
    bool stored = false;
    for (const auto& [path, content] : FilesBelowHome()) {
        SCOPED_TRACE(path);
        for (const flstd::ByteArrayTuple* key : {&pk, &sk}) {
            const std::string raw = TupleBytes(*key);
            const std::string encoded = flstd::WideToUtf8(
                flstd::Base64Encode(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));
            EXPECT_EQ(content.find(raw.substr(0, 64)), std::string::npos);
            EXPECT_EQ(content.find(encoded.substr(0, 64)), std::string::npos);
        }
        stored = stored || content.find("\"SK\"") != std::string::npos;
    }
    EXPECT_TRUE(stored);

    // A second start reuses the stored pair.
    CEncryption::ResetOwnKeysForTests();
    const auto second = NewSettings();
    ASSERT_TRUE(second->LoadStartupSettings());
    EXPECT_EQ(TupleBytes(second->GetByteArray(L"PK")), TupleBytes(pk));
    EXPECT_EQ(TupleBytes(second->GetByteArray(L"SK")), TupleBytes(sk));
    EXPECT_EQ(CEncryption::GetPublicKeyChecksum(), checksum);
}

TEST_F(MachineSettingsTest, StartupLoadReplacesStoredKeysThatAreNotAccepted) {
    {
        const auto settings = NewSettings();
        settings->SetValue(
            L"PK",
            SettingValue(flstd::ByteArrayTuple{3, std::shared_ptr<uint8_t[]>(new uint8_t[3]{1, 2, 3})}), 0,
            PropertyChangedBy::Logic);
        settings->SetValue(
            L"SK",
            SettingValue(flstd::ByteArrayTuple{3, std::shared_ptr<uint8_t[]>(new uint8_t[3]{4, 5, 6})}), 0,
            PropertyChangedBy::Logic);
    }
    const auto settings = NewSettings();
    ASSERT_TRUE(settings->LoadStartupSettings());
    const auto pk = settings->GetByteArray(L"PK");
    const auto sk = settings->GetByteArray(L"SK");
    EXPECT_GT(pk.first, 3u);
    CEncryption::ResetOwnKeysForTests();
    EXPECT_TRUE(CEncryption::SetPrivateKeys(pk.second.get(), static_cast<uint32_t>(pk.first), sk.second.get(),
                                            static_cast<uint32_t>(sk.first)));
}

TEST_F(MachineSettingsTest, StartupLoadRestoresStateOfTheLastRun) {
    namespace N = flhelper::SettingsNames;
    int32_t machineIdentifier = 0;
    {
        const auto settings = NewSettings(L"15.0.0 BK");
        ASSERT_TRUE(settings->LoadStartupSettings());
        machineIdentifier = settings->GetInt(N::ClientIC);
        EXPECT_NE(machineIdentifier, 0);
        EXPECT_EQ(settings->GetString(N::Version), L"15.0.0 BK");
        settings->SetValue(N::ClientID, Int(123456789), 0, PropertyChangedBy::Logic);
        settings->SetValue(N::MIDAttractionGUIDBackup, Text(L"{backup-guid}"), 0, PropertyChangedBy::Logic);
        settings->SetValue(N::MIDAttractionGUID, Text(L""), 0, PropertyChangedBy::Logic);
    }
    flhelper::ResetClientIdStoreForTests();
    const auto settings = NewSettings(L"15.1.2 BK");
    ASSERT_TRUE(settings->LoadStartupSettings());
    EXPECT_EQ(settings->GetInt(N::ClientIC), machineIdentifier);
    EXPECT_EQ(settings->GetString(N::Version), L"15.1.2 BK");
    EXPECT_EQ(settings->GetString(N::PreviousVersion), L"15.0.0 BK");
    EXPECT_EQ(settings->GetString(N::MIDAttractionGUID), L"{backup-guid}");
    EXPECT_EQ(settings->GetString(N::MIDAttractionGUIDBackup), L"");
    EXPECT_EQ(flhelper::GetValueForClientId(nullptr, L""), 123456789);
}

}  // namespace
