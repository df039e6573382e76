#include "Core/Settings/AccessControl/AccessControlsData.h"

#include "Core/Settings/AccessControl/RCAccessControl.h"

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
