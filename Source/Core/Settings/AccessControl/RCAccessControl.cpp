#include "Core/Settings/AccessControl/RCAccessControl.h"

#include <algorithm>
#include <array>
#include <boost/format.hpp>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Settings/AccessControl/AccessControlTexts.h"

namespace flclientbase {

static_assert(sizeof(RCAccessControl) == 64, "the access-rights record is 64 bytes");

namespace {

// The subjects a command carries, in the order they are written and read.
constexpr std::array<uint32_t, 13> CommandSubjectOrder = {
    RCAccessControl::SubjectFileTransfer,
    RCAccessControl::SubjectRemoteControl,
    RCAccessControl::SubjectAllowDisableRemoteInput,
    RCAccessControl::SubjectSwitchSides,
    RCAccessControl::SubjectControlRemoteFL,
    RCAccessControl::SubjectAllowVPN,
    RCAccessControl::SubjectAllowPartnerViewDesktop,
    RCAccessControl::SubjectShareMyFiles,
    RCAccessControl::SubjectShareFilesWithMe,
    RCAccessControl::SubjectPrintOnMyPrinters,
    RCAccessControl::SubjectPrintOnRemotePrinters,
    RCAccessControl::SubjectSessionRecording,
    RCAccessControl::SubjectExecuteScripts,
};

}  // namespace

RCAccessControl::RCAccessControl(uint32_t type) : m_type(type) {
    switch (type) {
        case 0:
            m_remoteControl = m_fileTransfer = m_allowDisableRemoteInput = AccessAllowed;
            m_switchSides = m_controlRemoteFL = m_allowVPN = m_allowPartnerViewDesktop = AccessAllowed;
            m_shareMyFiles = m_shareFilesWithMe = m_printOnMyPrinters = m_printOnRemotePrinters =
                AccessAllowed;
            m_executeScripts = AccessAfterConfirmation;
            break;
        case 1:
            m_remoteControl = m_fileTransfer = m_allowDisableRemoteInput = AccessAfterConfirmation;
            m_controlRemoteFL = m_allowVPN = m_allowPartnerViewDesktop = AccessAfterConfirmation;
            m_printOnMyPrinters = m_printOnRemotePrinters = AccessAfterConfirmation;
            m_executeScripts = AccessAfterConfirmation;
            m_switchSides = m_shareMyFiles = m_shareFilesWithMe = AccessAllowed;
            break;
        case 2:
            m_allowPartnerViewDesktop = AccessAfterConfirmation;
            break;
        case 4:
            m_remoteControl = AccessAfterConfirmation;
            m_switchSides = AccessAfterConfirmation;
            m_allowDisableRemoteInput = AccessAllowed;
            m_allowPartnerViewDesktop = AccessAllowed;
            break;
        case 5:
            m_fileTransfer = AccessAllowed;
            break;
        case 6:
            m_fileTransfer = AccessAfterConfirmation;
            break;
        case 7:
            m_allowVPN = AccessAllowed;
            break;
        case 8:
            m_allowVPN = AccessAfterConfirmation;
            break;
        default:
            break;
    }
}

void RCAccessControl::SetRemoteControl(int32_t value) {
    if (IsCustom()) m_remoteControl = value;
}
void RCAccessControl::SetFileTransfer(int32_t value) {
    if (IsCustom()) m_fileTransfer = value;
}
void RCAccessControl::SetAllowDisableRemoteInput(int32_t value) {
    if (IsCustom()) m_allowDisableRemoteInput = value;
}
void RCAccessControl::SetSwitchSides(int32_t value) {
    if (IsCustom()) m_switchSides = value;
}
void RCAccessControl::SetControlRemoteFL(int32_t value) {
    if (IsCustom()) m_controlRemoteFL = value;
}
void RCAccessControl::SetAllowVPN(int32_t value) {
    if (IsCustom()) m_allowVPN = value;
}
void RCAccessControl::SetAllowPartnerViewDesktop(int32_t value) {
    if (IsCustom()) m_allowPartnerViewDesktop = value;
}
void RCAccessControl::SetShareMyFiles(int32_t value) {
    if (IsCustom()) m_shareMyFiles = value;
}
void RCAccessControl::SetShareFilesWithMe(int32_t value) {
    if (IsCustom()) m_shareFilesWithMe = value;
}
void RCAccessControl::SetPrintOnMyPrinters(int32_t value) {
    if (IsCustom()) m_printOnMyPrinters = value;
}
void RCAccessControl::SetPrintOnRemotePrinters(int32_t value) {
    if (IsCustom()) m_printOnRemotePrinters = value;
}
void RCAccessControl::SetExecuteScripts(std::optional<int32_t> value) {
    if (IsCustom()) m_executeScripts = value;
}

void RCAccessControl::LogUnknownSubject(uint32_t subject) {
    FL_LOG_FORMAT(LogLevelError,
                  boost::wformat(L"RCAccessControl::setAccess: Unknown WhatAccess %1%") % subject);
}

void RCAccessControl::setAccess(uint32_t subject, int32_t value) {
    switch (subject) {
        case SubjectFileTransfer:
            SetFileTransfer(value);
            break;
        case SubjectRemoteControl:
            SetRemoteControl(value);
            break;
        case SubjectAllowDisableRemoteInput:
            SetAllowDisableRemoteInput(value);
            break;
        case SubjectSwitchSides:
            SetSwitchSides(value);
            break;
        case SubjectControlRemoteFL:
            SetControlRemoteFL(value);
            break;
        case SubjectAllowVPN:
            SetAllowVPN(value);
            break;
        case SubjectAllowPartnerViewDesktop:
            SetAllowPartnerViewDesktop(value);
            break;
        case SubjectPresenterHandover:
            break;
        case SubjectShareMyFiles:
            SetShareMyFiles(value);
            break;
        case SubjectShareFilesWithMe:
            SetShareFilesWithMe(value);
            break;
        case SubjectChangeDirectionAskNetworkOnly:
            break;
        case SubjectPrintOnRemotePrinters:
            SetPrintOnRemotePrinters(value);
            break;
        case SubjectPrintOnMyPrinters:
            SetPrintOnMyPrinters(value);
            break;
        case SubjectSessionRecording:
            SetSessionRecording(value);
            break;
        case SubjectExecuteScripts:
            SetExecuteScripts(value);
            break;
        default:
            LogUnknownSubject(subject);
            break;
    }
}

int32_t RCAccessControl::getAccess(uint32_t subject) const {
    switch (subject) {
        case SubjectFileTransfer:
            return m_fileTransfer;
        case SubjectRemoteControl:
            return m_remoteControl;
        case SubjectAllowDisableRemoteInput:
            return m_allowDisableRemoteInput;
        case SubjectSwitchSides:
            return m_switchSides;
        case SubjectControlRemoteFL:
            return m_controlRemoteFL;
        case SubjectAllowVPN:
            return m_allowVPN;
        case SubjectAllowPartnerViewDesktop:
            return m_allowPartnerViewDesktop;
        case SubjectPresenterHandover:
            return AccessDenied;
        case SubjectShareMyFiles:
            return m_shareMyFiles;
        case SubjectShareFilesWithMe:
            return m_shareFilesWithMe;
        case SubjectChangeDirectionAskNetworkOnly:
            return AccessDenied;
        case SubjectPrintOnRemotePrinters:
            return m_printOnRemotePrinters;
        case SubjectPrintOnMyPrinters:
            return m_printOnMyPrinters;
        case SubjectSessionRecording:
            return m_sessionRecording;
        case SubjectExecuteScripts:
            return m_executeScripts.value_or(AccessDenied);
        default:
            LogUnknownSubject(subject);
            return AccessDenied;
    }
}

bool operator==(const RCAccessControl& a, const RCAccessControl& b) {
    if (a.m_remoteControl != b.m_remoteControl || a.m_fileTransfer != b.m_fileTransfer ||
        a.m_allowDisableRemoteInput != b.m_allowDisableRemoteInput ||
        (a.m_disableRemoteInputAtStart != 0) != (b.m_disableRemoteInputAtStart != 0) ||
        a.m_switchSides != b.m_switchSides || a.m_controlRemoteFL != b.m_controlRemoteFL ||
        a.m_allowVPN != b.m_allowVPN || a.m_allowPartnerViewDesktop != b.m_allowPartnerViewDesktop ||
        a.m_shareMyFiles != b.m_shareMyFiles || a.m_shareFilesWithMe != b.m_shareFilesWithMe ||
        a.m_printOnMyPrinters != b.m_printOnMyPrinters ||
        a.m_printOnRemotePrinters != b.m_printOnRemotePrinters)
        return false;
    if (a.m_executeScripts && b.m_executeScripts) return *a.m_executeScripts == *b.m_executeScripts;
    return true;
}

RCAccessControl RCAccessControl::Merge(const RCAccessControl& local, const RCAccessControl& partner) {
    RCAccessControl merged(local);
    merged.m_type = TypeCustom;
    merged.m_disableRemoteInputAtStart = 0;
    for (uint32_t subject = SubjectFileTransfer; subject < SubjectExecuteScripts; ++subject) {
        if (subject == SubjectPresenterHandover || subject == SubjectChangeDirectionAskNetworkOnly) continue;
        merged.setAccess(subject, std::max(local.getAccess(subject), partner.getAccess(subject)));
    }
    if (partner.m_executeScripts)
        merged.m_executeScripts =
            std::max(local.m_executeScripts.value_or(AccessDenied), *partner.m_executeScripts);
    else
        merged.m_executeScripts.reset();
    return merged;
}

std::wstring RCAccessControl::ToString() const {
    using flshared::AccessValueToString;
    return (boost::wformat(
                L"RCAccessControl: RemoteControl='%1%', FileTransfer='%2%', ControlRemoteFL='%3%', "
                L"SwitchSides='%4%', AllowDisableRemoteInput='%5%', AllowVPN='%6%', "
                L"AllowPartnerViewDesktop='%7%', ShareMyFiles='%8%', ShareFilesWithMe='%9%', "
                L"PrintOnMyPrinters='%10%', PrintOnRemotePrinters='%11%', SessionRecording='%12%', "
                L"ExecuteScripts='%13%'") %
            AccessValueToString(m_remoteControl) % AccessValueToString(m_fileTransfer) %
            AccessValueToString(m_controlRemoteFL) % AccessValueToString(m_switchSides) %
            AccessValueToString(m_allowDisableRemoteInput) % AccessValueToString(m_allowVPN) %
            AccessValueToString(m_allowPartnerViewDesktop) % AccessValueToString(m_shareMyFiles) %
            AccessValueToString(m_shareFilesWithMe) % AccessValueToString(m_printOnMyPrinters) %
            AccessValueToString(m_printOnRemotePrinters) % AccessValueToString(m_sessionRecording) %
            AccessValueToString(m_executeScripts))
        .str();
}

const RCAccessControl::ParameterTable& RCAccessControl::StandardParameterTable() {
    static const ParameterTable table = {
        {SubjectFileTransfer, 1},
        {SubjectRemoteControl, 2},
        {SubjectAllowDisableRemoteInput, 3},
        {SubjectSwitchSides, 4},
        {SubjectControlRemoteFL, 5},
        {SubjectAllowVPN, 6},
        {SubjectAllowPartnerViewDesktop, 7},
        {SubjectShareMyFiles, 8},
        {SubjectShareFilesWithMe, 9},
        {SubjectPrintOnMyPrinters, 10},
        {SubjectPrintOnRemotePrinters, 11},
        {SubjectSessionRecording, 12},
        {SubjectExecuteScripts, 13},
    };
    return table;
}

std::optional<uint8_t> RCAccessControl::TryGetParameterID(const ParameterTable& table, uint32_t subject) {
    const auto found = table.find(subject);
    if (found != table.end()) return found->second;
    FL_LOG_FORMAT(
        LogLevelError,
        boost::wformat(L"RCAccessControl::TryGetParameterID: Unknown accessControlWhat %1%") % subject);
    return std::nullopt;
}

std::optional<int32_t> RCAccessControl::TryGetAccessParameterFromBCommand(const flhelper::BCommand& command,
                                                                          uint8_t parameterId) {
    const auto value = command.GetParamUInt32Optional(parameterId);
    if (value) return static_cast<int32_t>(*value);
    FL_LOG_FORMAT(LogLevelVerbose,
                  boost::wformat(L"RCAccessControl::TryGetAccessParameterFromBCommand: No data for %1%") %
                      static_cast<unsigned>(parameterId));
    return std::nullopt;
}

uint32_t RCAccessControl::ReadFromBCommand(RCAccessControl& record, const flhelper::BCommand& command,
                                           const ParameterTable& table, uint8_t typeParameterId) {
    const auto type = command.GetParamUInt32Optional(typeParameterId);
    if (!type) return TypeUndefined;
    if (*type == TypeCustom) {
        record.SetAccessControlType(TypeCustom);
        for (const uint32_t subject : CommandSubjectOrder) {
            const auto parameterId = TryGetParameterID(table, subject);
            if (!parameterId) continue;
            const auto value = TryGetAccessParameterFromBCommand(command, *parameterId);
            if (subject == SubjectExecuteScripts)
                record.SetExecuteScripts(value);
            else if (value)
                record.setAccess(subject, *value);
        }
    } else {
        record = RCAccessControl(*type);
    }
    if (const auto parameterId = TryGetParameterID(table, SubjectSessionRecording)) {
        if (const auto value = command.GetParamUInt32Optional(*parameterId))
            record.SetSessionRecording(static_cast<int32_t>(*value));
    }
    return *type;
}

void RCAccessControl::WriteToBCommand(const RCAccessControl& record, flhelper::BCommand& command,
                                      const ParameterTable& table, uint8_t typeParameterId) {
    command.AddParamUInt32(typeParameterId, record.GetAccessControlType());
    for (const uint32_t subject : CommandSubjectOrder) {
        const auto parameterId = TryGetParameterID(table, subject);
        if (parameterId) command.AddParamInt32(*parameterId, record.getAccess(subject));
    }
}

}  // namespace flclientbase
