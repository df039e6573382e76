#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

namespace flhelper {
class BCommand;
}

namespace flclientbase {

// The remote-control access rights of one side of a session: an access-control type (the preset the rights
// come from; 3 = custom) and one access value per right (0 allowed, 1 after confirmation, 2 denied; a higher
// value is more restrictive). A plain copyable value of 64 bytes, no lock.
//
// The per-right setters act only while the type is 3 (custom); the flag for disabling remote input at the
// start of a session and SessionRecording can always be set.
class RCAccessControl {
public:
    // Subject codes ("WhatAccess") of getAccess/setAccess. 7 and 10 name rights the record does not store.
    enum Subject : uint32_t {
        SubjectFileTransfer = 0,
        SubjectRemoteControl = 1,
        SubjectAllowDisableRemoteInput = 2,
        SubjectSwitchSides = 3,
        SubjectControlRemoteFL = 4,
        SubjectAllowVPN = 5,
        SubjectAllowPartnerViewDesktop = 6,
        SubjectPresenterHandover = 7,
        SubjectShareMyFiles = 8,
        SubjectShareFilesWithMe = 9,
        SubjectChangeDirectionAskNetworkOnly = 10,
        SubjectPrintOnRemotePrinters = 11,
        SubjectPrintOnMyPrinters = 12,
        SubjectSessionRecording = 13,
        SubjectExecuteScripts = 14,
    };

    static constexpr uint32_t TypeFullAccess = 0;
    static constexpr uint32_t TypeCustom = 3;
    static constexpr uint32_t TypeDenyAccess = 10;
    static constexpr uint32_t TypeUndefined = 9;

    static constexpr int32_t AccessAllowed = 0;
    static constexpr int32_t AccessAfterConfirmation = 1;
    static constexpr int32_t AccessDenied = 2;

    // Subject code -> command parameter id of the rights a command carries.
    using ParameterTable = std::map<uint32_t, uint8_t>;

    // Type 0 without the type's defaults: every right denied, SessionRecording 0, ExecuteScripts present
    // and denied.
    RCAccessControl() = default;
    // Every right denied, the flag clear, SessionRecording 0, ExecuteScripts present and denied, then the
    // defaults of the type (types 0 to 8 have some; others keep every right denied).
    explicit RCAccessControl(uint32_t type);

    uint32_t GetAccessControlType() const { return m_type; }
    // Changes the type only; the rights stay as they are.
    void SetAccessControlType(uint32_t type) { m_type = type; }

    int32_t GetRemoteControl() const { return m_remoteControl; }
    int32_t GetFileTransfer() const { return m_fileTransfer; }
    int32_t GetAllowDisableRemoteInput() const { return m_allowDisableRemoteInput; }
    bool GetCustomFlag() const { return m_disableRemoteInputAtStart != 0; }
    int32_t GetSwitchSides() const { return m_switchSides; }
    int32_t GetControlRemoteFL() const { return m_controlRemoteFL; }
    int32_t GetAllowVPN() const { return m_allowVPN; }
    int32_t GetAllowPartnerViewDesktop() const { return m_allowPartnerViewDesktop; }
    int32_t GetShareMyFiles() const { return m_shareMyFiles; }
    int32_t GetShareFilesWithMe() const { return m_shareFilesWithMe; }
    int32_t GetPrintOnMyPrinters() const { return m_printOnMyPrinters; }
    int32_t GetPrintOnRemotePrinters() const { return m_printOnRemotePrinters; }
    int32_t GetSessionRecording() const { return m_sessionRecording; }
    // Absent when the partner did not send it.
    std::optional<int32_t> GetExecuteScripts() const { return m_executeScripts; }

    // Each acts only while the type is 3.
    void SetRemoteControl(int32_t value);
    void SetFileTransfer(int32_t value);
    void SetAllowDisableRemoteInput(int32_t value);
    void SetSwitchSides(int32_t value);
    void SetControlRemoteFL(int32_t value);
    void SetAllowVPN(int32_t value);
    void SetAllowPartnerViewDesktop(int32_t value);
    void SetShareMyFiles(int32_t value);
    void SetShareFilesWithMe(int32_t value);
    void SetPrintOnMyPrinters(int32_t value);
    void SetPrintOnRemotePrinters(int32_t value);
    void SetExecuteScripts(std::optional<int32_t> value);
    // Under any type.
    void SetDisableRemoteInputAtStart(bool value) { m_disableRemoteInputAtStart = value ? 1 : 0; }
    void SetSessionRecording(int32_t value) { m_sessionRecording = value; }

    // Sets one right by subject code: only under type 3, except SessionRecording (13), which is set under any
    // type. Codes 7 and 10 change nothing; an unknown code logs "RCAccessControl::setAccess: Unknown
    // WhatAccess <code>" at level 300.
    void setAccess(uint32_t subject, int32_t value);
    // The right of a subject code; 2 for codes 7 and 10, for an absent ExecuteScripts and for unknown codes
    // (which log the same line as setAccess).
    int32_t getAccess(uint32_t subject) const;

    // The rights RemoteControl to PrintOnRemotePrinters, the flag's truth value and ExecuteScripts when both
    // hold it; neither the type nor SessionRecording.
    friend bool operator==(const RCAccessControl& a, const RCAccessControl& b);
    friend bool operator!=(const RCAccessControl& a, const RCAccessControl& b) { return !(a == b); }

    // The combination of the local record and the partner's: type 3, the more restrictive value of each
    // right, the flag clear; ExecuteScripts only when the partner has it, then max(local or 2, partner).
    static RCAccessControl Merge(const RCAccessControl& local, const RCAccessControl& partner);

    // "RCAccessControl: RemoteControl='Allowed', FileTransfer='Allowed', ..." with the value names.
    std::wstring ToString() const;

    // --- Command form ---

    // Subject code -> parameter id of the access-control command (type under parameter 0).
    static const ParameterTable& StandardParameterTable();
    // The parameter id of a subject in the table; logs "RCAccessControl::TryGetParameterID: Unknown
    // accessControlWhat <code>" at level 300 when the table has none.
    static std::optional<uint8_t> TryGetParameterID(const ParameterTable& table, uint32_t subject);
    // The 4-byte value of the parameter; logs "RCAccessControl::TryGetAccessParameterFromBCommand: No data
    // for <id>" at level 70 when it is missing or not 4 bytes.
    static std::optional<int32_t> TryGetAccessParameterFromBCommand(const flhelper::BCommand& command,
                                                                    uint8_t parameterId);

    // Fills the record from a command and returns the type read from the type parameter, or 9 (record
    // untouched) when that parameter is missing. Type 3 takes over each right whose parameter is present
    // (ExecuteScripts becomes absent without its parameter); any other type replaces the record by that
    // type's defaults. SessionRecording is then taken from its parameter when present. The exchange of the
    // perspective-bound rights (share, print) is the caller's.
    static uint32_t ReadFromBCommand(RCAccessControl& record, const flhelper::BCommand& command,
                                     const ParameterTable& table = StandardParameterTable(),
                                     uint8_t typeParameterId = 0);
    // Writes the type (4 bytes) under the type parameter and every right of the table under its parameter;
    // an absent ExecuteScripts is written as 2.
    static void WriteToBCommand(const RCAccessControl& record, flhelper::BCommand& command,
                                const ParameterTable& table = StandardParameterTable(),
                                uint8_t typeParameterId = 0);

private:
    bool IsCustom() const { return m_type == TypeCustom; }
    static void LogUnknownSubject(uint32_t subject);

    uint32_t m_type = TypeFullAccess;
    int32_t m_remoteControl = AccessDenied;
    int32_t m_fileTransfer = AccessDenied;
    int32_t m_allowDisableRemoteInput = AccessDenied;
    uint8_t m_disableRemoteInputAtStart = 0;
    int32_t m_switchSides = AccessDenied;
    int32_t m_controlRemoteFL = AccessDenied;
    int32_t m_allowVPN = AccessDenied;
    int32_t m_allowPartnerViewDesktop = AccessDenied;
    int32_t m_shareMyFiles = AccessDenied;
    int32_t m_shareFilesWithMe = AccessDenied;
    int32_t m_printOnMyPrinters = AccessDenied;
    int32_t m_printOnRemotePrinters = AccessDenied;
    int32_t m_sessionRecording = 0;
    std::optional<int32_t> m_executeScripts = AccessDenied;
};

}  // namespace flclientbase
