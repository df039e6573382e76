#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

#include "Core/AsioLib/Settings/AsioSettings.h"
#include "Core/Helper/Command/BCommand.h"

namespace flnetwork {

class IMachineSettingsConnection;

// The settings of the machine: the transport settings plus the machine's own keys (connection protocols,
// the secure channel's certificate and key, the legacy key pair, network switches, the permanent and
// managed passwords, the options-password hash and both sides' remote-control access rights). One object
// lives in the process (see MachineSettingsGlobal.h); it is kept in the product's any-user storage.
//
// Secrets ("CertificateKey", "PK", "SK", "CLIENT_CERT_KEY", "IPCPassword", ...) are registered with the
// stored-encrypted bit and never leave the process in a container.
//
// Any thread may call; a remote write compares and writes under a lock of its own.
class MachineSettings : public flasiolib::AsioSettings {
public:
    // Sends a settings command to the other processes of the product whose type is in the mask.
    using SendFunction = std::function<void(flhelper::BCommand& command, uint32_t destinationMask)>;

    // The processes a changed setting is sent to: every other process of the product.
    static constexpr uint32_t AllProcessesDestination = 0xFFFFFFFF;
    // The setting-changed command: class 1, type 3; parameter 1 the name, 2 the value with its kind tag in
    // 5 (flhelper::AddParamAny).
    static constexpr uint8_t SettingChangedCommandClass = 1;
    static constexpr uint8_t SettingChangedCommandType = 3;
    static constexpr uint8_t SettingChangedNameParam = 1;
    static constexpr uint8_t SettingChangedValueParam = 2;
    static constexpr uint8_t SettingChangedTagParam = 5;

    // The container names of the two hand-overs.
    static constexpr char AllRemoteableMachineSettings[] = "AllRemoteableMachineSettings";
    static constexpr char AllInternalMachineSettings[] = "AllInternalMachineSettings";

    // Log levels: a refused remote write; a send-all before authentication.
    static constexpr int RemoteWriteRefusedLogLevel = 200;
    static constexpr int NotAuthenticatedLogLevel = 300;

    // The connection protocols in the order of preference, and their mask.
    static constexpr int32_t ProtocolTcp = 8;
    static constexpr int32_t ProtocolPort443 = 4;
    static constexpr int32_t ProtocolHttpFast = 2;
    static constexpr int32_t ProtocolHttp = 1;
    static constexpr int32_t AllConnectionProtocols = 15;

    // Over the product's any-user settings storage. The version text (the build version with its edition
    // code) becomes the "Version" setting at the start-up load.
    explicit MachineSettings(const std::wstring& versionWithEdition);
    // Over the given storage (tests); machineDomainStorage as for flhelper::Settings.
    MachineSettings(const std::wstring& versionWithEdition, std::shared_ptr<flsettings::IStorage> storage,
                    bool machineDomainStorage);
    ~MachineSettings() override;

    // The first protocol of the mask in the order Tcp, Port443, HttpFast, Http; 0 when none is allowed.
    static int32_t FirstAllowedConnectionProtocol(int32_t mask) noexcept;

    // The start-up load: loads the stored values, reads the policies, gives the machine its identifier,
    // records the version, installs the legacy key pair (the stored "PK" and "SK" when they are accepted,
    // else a new pair that is stored), restores the attraction GUID and makes "ClientID" the process's
    // current identity value. Answers whether the storage could be read and the legacy keys are installed.
    bool LoadStartupSettings();

    // The function changed settings are sent through (may be empty: nothing is sent).
    void SetSendFunction(SendFunction send);

    // A write asked for by another process. Acts only on a registered property that is remoteable (0x8 and
    // 0x20000000) and not enforced, with a value of its kind, and only when its effective value still equals
    // `previousValue`; then writes the value and sends the one changed setting to the other processes. A
    // refusal is logged at level 200 with the name only.
    void SetRemoteableValue(const std::wstring& name, const flsettings::SettingValue& previousValue,
                            const flsettings::SettingValue& value) override;

    // Sends the container "AllRemoteableMachineSettings" (every remoteable property, no encrypted one) to
    // the connection. Refused with a level-300 line while the connection is not authenticated. True when
    // sent.
    bool SendAllMachineSettings(IMachineSettingsConnection& connection);
    // Sends the container "AllInternalMachineSettings" (every property with 0x8 but without 0x20000000, no
    // encrypted one) to the connection; refused like SendAllMachineSettings. True when sent.
    bool SynchroniseAllInternalMachineSettings(IMachineSettingsConnection& connection);

    // Other editions read an encrypted value from an edition-dependent source here. This program's editions
    // (10 and 11) have no such source: nothing is read or stored, and the answer is false.
    bool GetEncryptedValue(bool flag);

    // Whether the machine may keep GUIDs: never in editions 2, 3, 5, 10, 11 and 20; otherwise yes (no
    // setting forbids it).
    bool CanStoreGUID() const;

    // LAN-only operation is not offered in the meeting-join editions 10 and 11; the others allow it.
    bool IsLanOnlyAllowed() const override;

    // When "MIDAttractionGUID" is empty and "MIDAttractionGUIDBackup" holds a GUID, the GUID takes the
    // backup and the backup is cleared. True when it moved the backup.
    bool RestoreAttractionGUID();

    const std::wstring& GetVersionWithEdition() const noexcept { return m_versionWithEdition; }

private:
    void RegisterMachineProperties();
    void RegisterNetworkProperties();
    void RegisterPasswordProperties();
    void RegisterAccessControlProperties();
    void RecordVersion();
    bool InstallLegacyKeys();
    bool SendContainer(IMachineSettingsConnection& connection, const char* containerName, bool remoteable,
                       const wchar_t* operation);

    std::wstring m_versionWithEdition;
    std::shared_ptr<flsettings::IStorage> m_storage;
    std::mutex m_sendMutex;
    SendFunction m_send;
    std::mutex m_remoteWriteMutex;
};

}  // namespace flnetwork
