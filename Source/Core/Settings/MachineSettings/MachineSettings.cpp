#include "Core/Settings/MachineSettings/MachineSettings.h"

#include <boost/format.hpp>
#include <utility>
#include <vector>

#include "Core/Helper/CommandHeader/VariantParam.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/SettingsIPCContainer.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/SettingsStorage/CreateEncryptedPlistStorage.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Settings/AccessControl/ClientAccessControl.h"
#include "Core/Settings/MachineSettings/IMachineSettingsConnection.h"
#include "Core/Settings/MachineSettings/MachineSettingsKeys.h"
#include "Core/Settings/Passwords/PasswordSettingsNames.h"
#include "Core/Settings/Shared/GenerateAndStoreLegacyKeys.h"

namespace flnetwork {

using flsettings::PropertyFlags;
using flsettings::SettingValue;
namespace Flag = flsettings::PropertyFlag;

namespace {

// The settings object's name and its property flags.
constexpr wchar_t SettingsName[] = L"MachineSettings";
constexpr PropertyFlags SettingsFlags = 1;
// The any-user storage scope of flhelper::CreatePlistStorage.
constexpr int32_t AnyUserStorageScope = 1;

// The attribute word of a machine setting no other rule names: kept locally, neither synchronised nor
// remoteable.
constexpr PropertyFlags Local = 0x40000001;
// Settings that redirect the client: changing them needs the options password.
constexpr PropertyFlags Protected = Local | Flag::OptionsPasswordProtected;

constexpr PropertyFlags Int = Flag::KindInt32;
constexpr PropertyFlags Text = Flag::KindString;
constexpr PropertyFlags Bool = Flag::KindBool;
constexpr PropertyFlags Bytes = Flag::KindByteArray;
constexpr PropertyFlags Texts = Flag::KindVector | Flag::KindString;
constexpr PropertyFlags BytesList = Flag::KindVector | Flag::KindByteArray;

struct Row {
    const wchar_t* name;
    SettingValue defaultValue;
    PropertyFlags flags;
};

SettingValue I(int32_t value) { return SettingValue(value); }
const SettingValue NoText{std::wstring()};
const SettingValue NoTexts{std::vector<std::wstring>()};
const SettingValue NoBytes{flstd::ByteArrayTuple{}};
const SettingValue NoBytesList{std::vector<flstd::ByteArrayTuple>()};
const SettingValue Yes{true};
const SettingValue No{false};

}  // namespace

MachineSettings::MachineSettings(const std::wstring& versionWithEdition)
    : MachineSettings(versionWithEdition, flhelper::CreatePlistStorage(AnyUserStorageScope, true),
                      flhelper::IsMachineDomainStorageProcess()) {}

MachineSettings::MachineSettings(const std::wstring& versionWithEdition,
                                 std::shared_ptr<flsettings::IStorage> storage, bool machineDomainStorage)
    : flasiolib::AsioSettings(SettingsName, SettingsFlags, ConverterList{}, flsettings::RegistryView::Default,
                              storage, machineDomainStorage),
      m_versionWithEdition(versionWithEdition),
      m_storage(std::move(storage)) {
    RegisterMachineProperties();
    RegisterNetworkProperties();
    RegisterPasswordProperties();
    RegisterAccessControlProperties();
}

MachineSettings::~MachineSettings() = default;

int32_t MachineSettings::FirstAllowedConnectionProtocol(int32_t mask) noexcept {
    for (const int32_t protocol : {ProtocolTcp, ProtocolPort443, ProtocolHttpFast, ProtocolHttp}) {
        if ((mask & protocol) != 0) return protocol;
    }
    return 0;
}

void MachineSettings::RegisterMachineProperties() {
    namespace K = MachineSettingsKeys;
    RegisterProperty(K::AllowedConnectionProtocols, I(AllConnectionProtocols), Int | Local);
    // The protocol in use starts as the best one the mask allows at registration.
    RegisterProperty(K::ConnectionProtocol,
                     I(FirstAllowedConnectionProtocol(GetIntValue(K::AllowedConnectionProtocols))),
                     Int | Local);
    const Row rows[] = {
        {K::WormholeSwitchThreshold, I(5), Int | Local},
        {K::WormholeForceSwitch, No, Bool | Local},
        {K::WormholeRepeatSelectionTime, I(120), Int | Local},
        {K::LastMACUsed, NoTexts, Texts | Local},
        // Kept on this machine only: another process must not be able to lift a revocation.
        {K::CustomConfigurationRevocations, NoText, Text | Local},
        {K::VPN_IP, NoText, Text | Local},
        {K::Certificate, NoBytes, Bytes | Local},
        // The secure channel's private key.
        {K::CertificateKey, NoBytes, Bytes | Flag::StoredEncrypted | Local},
        {K::SecureNetwork_LocalKeyFingerprint, NoText, Text | Local},
        // The legacy key pair's private halves (encryption, signature).
        {flshared::LegacyEncryptionKeySetting, NoBytes, Bytes | Flag::StoredEncrypted | Local},
        {flshared::LegacySignatureKeySetting, NoBytes, Bytes | Flag::StoredEncrypted | Local},
    };
    for (const Row& row : rows) RegisterProperty(row.name, row.defaultValue, row.flags);
}

void MachineSettings::RegisterNetworkProperties() {
    namespace K = MachineSettingsKeys;
    const Row rows[] = {
        {K::UDPHolepunchingProtocol, I(0), Int | Local},
        {K::UDPMaxPunches, I(20), Int | Local},
        {K::UDPPingVersion, I(2), Int | Local},
        {K::UDPToRouter, Yes, Bool | Local},
        {K::Is_RegularKeepAlive_Started, No, Bool | Local},
        // Both send the client elsewhere: never taken from another process, and protected.
        {K::ConditionalAccessServers, NoTexts, Texts | Protected},
        {K::CustomRouter, NoText, Text | Protected},
        {K::ManualOnlineState, No, Bool | Local},
        {K::ConnectToDNSNames, No, Bool | Local},
        {K::LogIncomingConnections, No, Bool | Local},
        {K::LogOutgoingConnections, No, Bool | Local},
        {K::UseAzureInfrastructure, No, Bool | Local},
        {K::LanOnUdpOnly, No, Bool | Local},
        {K::ForceUseHttp, I(0), Int | Local},
        {K::MaxPacketSizeWithPriorization, I(0), Int | Local},
        {K::MaxHttpPacketSizeWithPriorization, I(0), Int | Local},
        {K::Tile_Size2, I(0), Int | Local},
        {K::LastSelectedLanguage, NoText, Text | Local},
        {K::Security_AcceptIncoming, No, Bool | Local},
        {K::ACFullAccessOnLoginScreen, No, Bool | Local},
        {K::IsManagedDeviceV2, No, Bool | Local},
        {K::Security_Limit_Authentication_Level, I(0), Int | Local},
        {K::OwningManagerAccountRights, I(0), Int | Local},
        // The base addresses of the production and the test feedback page; they send the user elsewhere.
        {L"FeedbackServiceUrl", SettingValue(std::wstring(L"https://feedback.example.com")), Text | Protected},
        {L"FeedbackTestServiceUrl", SettingValue(std::wstring(L"https://feedback-test.example.com")),
         Text | Protected},
    };
    for (const Row& row : rows) RegisterProperty(row.name, row.defaultValue, row.flags);
}

void MachineSettings::RegisterPasswordProperties() {
    namespace P = flclientbase::PasswordSettingsNames;
    const Row rows[] = {
        {P::PermanentPassword, NoBytes, Bytes | Local},
        {P::PermanentPasswordDate, NoText, Text | Local},
        {P::MultiPwdMgmtIDs, NoTexts, Texts | Local},
        {P::MultiPwdMgmtPwdData, NoBytesList, BytesList | Local},
        {P::MultiPwdMgmtPwdDataDate, NoTexts, Texts | Local},
        // The installation's one SRP identifier, made once.
        {P::OwnSRPIdentifier, NoText, P::OwnSRPIdentifierFlags | Local},
        {P::OptionsPasswordHash, NoBytes, Bytes | Local},
    };
    for (const Row& row : rows) RegisterProperty(row.name, row.defaultValue, row.flags);
}

void MachineSettings::RegisterAccessControlProperties() {
    // Incoming sessions default to "every right after confirmation" (type 1, rights 1): type 0 would be Full
    // Access. Outgoing sessions default to type 0 with their rights 0.
    const auto registerSide = [this](const flshared::AccessControlKeys& keys, int32_t type, int32_t right) {
        RegisterProperty(keys.accessControlType, I(type), Int | Local);
        for (const std::wstring* name :
             {&keys.fileTransfer, &keys.remoteControl, &keys.allowDisableRemoteInput, &keys.controlRemoteFL,
              &keys.allowVPN, &keys.allowPartnerViewDesktop, &keys.shareMyFiles, &keys.shareFilesWithMe,
              &keys.printOnMyPrinters, &keys.printOnRemotePrinters, &keys.executeScripts}) {
            RegisterProperty(*name, I(right), Int | Local);
        }
        RegisterProperty(keys.disableRemoteInputAtStart, No, Bool | Local);
    };
    registerSide(flshared::ServerAccessControlKeys(), 1, 1);
    registerSide(flshared::ClientAccessControlKeys(), 0, 0);
}

bool MachineSettings::LoadStartupSettings() {
    // No installer hands temporary settings over on this platform: the stored values are all there is.
    const bool loaded = MarkChangedAndStore(m_storage, 0);
    ReloadPolicies();
    EnsureMachineIdentifier();
    RecordVersion();
    const bool keys = InstallLegacyKeys();
    RestoreAttractionGUID();
    // The id this installation last got is the current one until the next login says otherwise.
    flhelper::SetValueForClientId(nullptr, GetInt(flhelper::SettingsNames::ClientID), std::wstring());
    return loaded && keys;
}

void MachineSettings::RecordVersion() {
    namespace N = flhelper::SettingsNames;
    if (m_versionWithEdition.empty()) return;
    const std::wstring stored = GetString(N::Version);
    if (stored == m_versionWithEdition) return;
    if (!stored.empty()) SetValueByLogic(N::PreviousVersion, SettingValue(stored));
    SetValueByLogic(N::Version, SettingValue(m_versionWithEdition));
}

bool MachineSettings::InstallLegacyKeys() {
    const flstd::ByteArrayTuple encryptionKey = GetByteArray(flshared::LegacyEncryptionKeySetting);
    const flstd::ByteArrayTuple signatureKey = GetByteArray(flshared::LegacySignatureKeySetting);
    if (encryptionKey.first != 0 && signatureKey.first != 0 && encryptionKey.first <= UINT32_MAX &&
        signatureKey.first <= UINT32_MAX &&
        flhelper::CEncryption::SetPrivateKeys(
            encryptionKey.second.get(), static_cast<uint32_t>(encryptionKey.first), signatureKey.second.get(),
            static_cast<uint32_t>(signatureKey.first))) {
        return true;
    }
    return flshared::GenerateAndStoreLegacyKeys(*this);
}

bool MachineSettings::RestoreAttractionGUID() {
    namespace N = flhelper::SettingsNames;
    const std::wstring backup = GetString(N::MIDAttractionGUIDBackup);
    if (backup.empty() || !GetString(N::MIDAttractionGUID).empty()) return false;
    SetValueByLogic(N::MIDAttractionGUID, SettingValue(backup));
    SetValueByLogic(N::MIDAttractionGUIDBackup, SettingValue(std::wstring()));
    return true;
}

void MachineSettings::SetSendFunction(SendFunction send) {
    std::lock_guard lock(m_sendMutex);
    m_send = std::move(send);
}

void MachineSettings::SetRemoteableValue(const std::wstring& name, const SettingValue& previousValue,
                                         const SettingValue& value) {
    if (name.empty()) return;
    const auto refuse = [&name](const wchar_t* reason) {
        FL_LOG_FORMAT(RemoteWriteRefusedLogLevel,
                      boost::wformat(L"MachineSettings::SetRemoteableValue: '%1%' %2%") % name % reason);
    };
    const PropertyFlags flags = GetPropertyAttribute(name);
    if (!IsRegistered(name) || !flsettings::IsRemoteable(flags)) return refuse(L"is not remoteable");
    if (!flsettings::KindMatches(flags, value)) return refuse(L"refused: value of another kind");

    SettingValue current;
    {
        // Two remote writes of one setting must not both find their previous value.
        std::lock_guard lock(m_remoteWriteMutex);
        if (IsEnforced(name)) return refuse(L"is enforced");
        if (GetValue(name) != previousValue) return refuse(L"changed meanwhile, not written");
        SetValue(name, value, 0, flsettings::PropertyChangedBy::Logic);
        current = GetValue(name);
    }

    flhelper::BCommand command(SettingChangedCommandType, SettingChangedCommandClass);
    command.AddParamString(SettingChangedNameParam, name);
    flhelper::AddParamAny(command, SettingChangedValueParam, current, SettingChangedTagParam);
    SendFunction send;
    {
        std::lock_guard lock(m_sendMutex);
        send = m_send;
    }
    if (send) send(command, AllProcessesDestination);
}

bool MachineSettings::SendAllMachineSettings(IMachineSettingsConnection& connection) {
    return SendContainer(connection, AllRemoteableMachineSettings, true, L"SendAllMachineSettings");
}

bool MachineSettings::SynchroniseAllInternalMachineSettings(IMachineSettingsConnection& connection) {
    return SendContainer(connection, AllInternalMachineSettings, false,
                         L"SynchroniseAllInternalMachineSettings");
}

bool MachineSettings::SendContainer(IMachineSettingsConnection& connection, const char* containerName,
                                    bool remoteable, const wchar_t* operation) {
    if (!connection.IsAuthenticated()) {
        FL_LOG_FORMAT(NotAuthenticatedLogLevel,
                      boost::wformat(L"MachineSettings::%1%: IPC connection not authenticated") % operation);
        return false;
    }
    flhelper::SettingsIPCContainer container({}, 0, containerName);
    ApplyPropertyContainer(
        [&container, remoteable](const std::wstring& name, PropertyFlags flags, const SettingValue& value) {
            // Secrets never leave the process.
            if (flsettings::IsStoredEncrypted(flags) || !flsettings::IsSynchronised(flags)) return;
            if (((flags & Flag::RemoteableBit) != 0) != remoteable) return;
            container.Add(name, value, 0);
        },
        false);
    flhelper::BCommand command;
    command.DeserializeByteArray(container.Serialize());
    connection.Send(command);
    return true;
}

bool MachineSettings::GetEncryptedValue(bool /*flag*/) { return false; }

bool MachineSettings::CanStoreGUID() const {
    switch (flversion::GetEditionId()) {
        case 2:
        case 3:
        case 5:
        case 10:
        case 11:
        case 20:
            return false;
        default:
            return true;
    }
}

bool MachineSettings::IsLanOnlyAllowed() const {
    const uint32_t edition = flversion::GetEditionId();
    return edition != 10 && edition != 11;
}

}  // namespace flnetwork
