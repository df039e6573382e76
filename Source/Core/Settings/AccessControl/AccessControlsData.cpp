#include "Core/Settings/AccessControl/AccessControlsData.h"

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"
#include "Core/Settings/AccessControl/RCAccessControl.h"

namespace {

constexpr uint8_t AccessControlsCommandType = 114;
constexpr uint8_t AccessControlsCommandClass = 3;

}  // namespace

AccessControlsData AccessControlsData::FromRCAccessControl(
    const flclientbase::RCAccessControl& accessControl) {
    AccessControlsData data;
    data.Value(2) = accessControl.GetFileTransfer();
    data.Value(3) = accessControl.GetRemoteControl();
    data.Value(4) = accessControl.GetAllowDisableRemoteInput();
    data.Value(5) = accessControl.GetSwitchSides();
    data.Value(6) = accessControl.GetControlRemoteFL();
    data.Value(7) = accessControl.GetAllowVPN();
    data.Value(8) = accessControl.GetAllowPartnerViewDesktop();
    data.Value(9) = accessControl.GetShareMyFiles();
    data.Value(10) = accessControl.GetShareFilesWithMe();
    data.Value(11) = accessControl.GetPrintOnRemotePrinters();
    data.Value(12) = accessControl.GetPrintOnMyPrinters();
    data.Value(13) = accessControl.GetSessionRecording();
    if (const auto executeScripts = accessControl.GetExecuteScripts()) data.Value(14) = *executeScripts;
    return data;
}

flstd::ByteArrayWrapper AccessControlsData::ToBCommand(const AccessControlsData& data) {
    flhelper::BCommand command(AccessControlsCommandType);
    command.SetCommandClass(AccessControlsCommandClass);
    for (size_t number = 1; number <= ValueCount; ++number)
        command.AddParamUInt32(static_cast<uint8_t>(number), static_cast<uint32_t>(data.Value(number)));
    return command.Serialize();
}

std::optional<AccessControlsData> AccessControlsData::Deserialize(const flstd::ByteArrayWrapper& bytes) {
    flhelper::BCommand command;
    try {
        command.DeserializeByteArray(bytes);
    } catch (const flstd::CException& exception) {
        LogException(L"AccessControlsData::Deserialize: Deserialization failed", exception);
        return std::nullopt;
    }
    AccessControlsData data;
    bool valid = command.GetCommandType() == AccessControlsCommandType &&
                 command.GetCommandClass() == AccessControlsCommandClass;
    for (size_t number = 1; valid && number <= ValueCount; ++number) {
        const auto value = command.GetParamUInt32Optional(static_cast<uint8_t>(number));
        valid = value && static_cast<int32_t>(*value) != Unset;
        if (valid) data.Value(number) = static_cast<int32_t>(*value);
    }
    if (!valid) {
        FL_LOG(LogLevelError, L"AccessControlsData::Deserialize: Invalid AccessControlsData");
        return std::nullopt;
    }
    return data;
}
