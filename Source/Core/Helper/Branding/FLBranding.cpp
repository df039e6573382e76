#include "Core/Helper/Branding/FLBranding.h"

#include "Core/Helper/Branding/BrandTable.h"
#include "Core/Helper/Branding/BrandingData.h"
#include "Platform/Foundation/StringBridge.h"

namespace flbranding {
namespace {

std::string Entry(BrandValue entry) { return flplatform::stringWithWString(GetBrandValue(entry)); }

}  // namespace

bool FLBranding::isBranded() { return GetBrandFlag(); }

std::string FLBranding::domainIdentifier() { return Entry(&BrandTable::domainIdentifier); }

std::string FLBranding::guiName() { return Entry(&BrandTable::guiName); }

std::string FLBranding::guiHostName() { return Entry(&BrandTable::guiHostName); }

std::string FLBranding::desktopName() { return Entry(&BrandTable::desktopName); }

std::string FLBranding::serviceName() { return Entry(&BrandTable::serviceName); }

std::string FLBranding::executablePathDesktop() { return Entry(&BrandTable::executablePathDesktop); }

std::string FLBranding::executablePathHelper() { return Entry(&BrandTable::executablePathHelper); }

std::string FLBranding::appFullDefaultPath() { return Entry(&BrandTable::appFullDefaultPath); }

std::string FLBranding::hostAppFullDefaultPath() { return Entry(&BrandTable::hostAppFullDefaultPath); }

std::string FLBranding::applicationSupportPath() { return Entry(&BrandTable::applicationSupportPath); }

std::string FLBranding::processLockName() { return Entry(&BrandTable::processLockName); }

std::string FLBranding::installerIdentifier() { return Entry(&BrandTable::installerIdentifier); }

std::string FLBranding::installerHostIdentifier() { return Entry(&BrandTable::installerHostIdentifier); }

std::string FLBranding::blessedHelperJobName() { return Entry(&BrandTable::blessedHelperJobName); }

std::string FLBranding::blessedHelperJobPath() { return Entry(&BrandTable::blessedHelperJobPath); }

std::string FLBranding::scriptExecutionHelperJobName() {
    return Entry(&BrandTable::scriptExecutionHelperJobName);
}

std::string FLBranding::scriptExecutionHelperJobPath() {
    return Entry(&BrandTable::scriptExecutionHelperJobPath);
}

std::string FLBranding::scriptExecutionHelperRunScriptAsAdminRightName() {
    return Entry(&BrandTable::scriptExecutionHelperRunScriptAsAdminRightName);
}

std::string FLBranding::launchPListLabelGUI() { return Entry(&BrandTable::launchPListLabelGUI); }

std::string FLBranding::launchPListLabelDesktop() { return Entry(&BrandTable::launchPListLabelDesktop); }

std::string FLBranding::launchPListLabelService() { return Entry(&BrandTable::launchPListLabelService); }

std::string FLBranding::launchPListLabelHelper() { return Entry(&BrandTable::launchPListLabelHelper); }

std::string FLBranding::launchPListLabelScriptExecutionHelper() {
    return Entry(&BrandTable::launchPListLabelScriptExecutionHelper);
}

std::string FLBranding::launchPListPathGUI() { return Entry(&BrandTable::launchPListPathGUI); }

std::string FLBranding::launchPListPathDesktop() { return Entry(&BrandTable::launchPListPathDesktop); }

std::string FLBranding::launchPListPathService() { return Entry(&BrandTable::launchPListPathService); }

std::string FLBranding::launchPListPathHelper() { return Entry(&BrandTable::launchPListPathHelper); }

std::string FLBranding::launchPListPathScriptExecutionHelper() {
    return Entry(&BrandTable::launchPListPathScriptExecutionHelper);
}

std::string FLBranding::rmMonitoringAppPath() { return Entry(&BrandTable::rmMonitoringAppPath); }

std::string FLBranding::rmMonitoringAppSupportPath() {
    return Entry(&BrandTable::rmMonitoringAppSupportPath);
}

std::string FLBranding::rmMonitoringDaemonName() { return Entry(&BrandTable::rmMonitoringDaemonName); }

std::string FLBranding::launchPListPathRMMonitoring() {
    return Entry(&BrandTable::launchPListPathRMMonitoring);
}

std::string FLBranding::rmAntiMalwareAppPath() { return Entry(&BrandTable::rmAntiMalwareAppPath); }

std::string FLBranding::rmAntiMalwareAppSupportPath() {
    return Entry(&BrandTable::rmAntiMalwareAppSupportPath);
}

std::string FLBranding::rmAntiMalwareDaemonName() { return Entry(&BrandTable::rmAntiMalwareDaemonName); }

std::string FLBranding::launchPListPathRMAntiMalware() {
    return Entry(&BrandTable::launchPListPathRMAntiMalware);
}

std::string FLBranding::rmBitDefenderOnAccessDriverName() {
    return Entry(&BrandTable::rmBitDefenderOnAccessDriverName);
}

std::string FLBranding::rmBitDefenderOnAccessDriverPath() {
    return Entry(&BrandTable::rmBitDefenderOnAccessDriverPath);
}

std::string FLBranding::rmBackupAppPath() { return Entry(&BrandTable::rmBackupAppPath); }

std::string FLBranding::rmBackupAppSupportPath() { return Entry(&BrandTable::rmBackupAppSupportPath); }

std::string FLBranding::launchPListPathRMBackup() { return Entry(&BrandTable::launchPListPathRMBackup); }

std::string FLBranding::logFilename() { return Entry(&BrandTable::logFilename); }

std::string FLBranding::logRMMonitoringFilename() { return Entry(&BrandTable::logRMMonitoringFilename); }

std::string FLBranding::logRMAntiMalwareFilename() { return Entry(&BrandTable::logRMAntiMalwareFilename); }

std::string FLBranding::logIncomingConnectionsFilename() {
    return Entry(&BrandTable::logIncomingConnectionsFilename);
}

std::string FLBranding::logOutgoingConnectionsFilename() {
    return Entry(&BrandTable::logOutgoingConnectionsFilename);
}

std::string FLBranding::logFileTransferFilename() { return Entry(&BrandTable::logFileTransferFilename); }

std::string FLBranding::logClipboardFilename() { return Entry(&BrandTable::logClipboardFilename); }

std::string FLBranding::logCloudStorageFilename() { return Entry(&BrandTable::logCloudStorageFilename); }

std::string FLBranding::logFileBoxFilename() { return Entry(&BrandTable::logFileBoxFilename); }

std::string FLBranding::logSendFileFilename() { return Entry(&BrandTable::logSendFileFilename); }

std::string FLBranding::logAslFacility() { return Entry(&BrandTable::logAslFacility); }

std::string FLBranding::logIncomingConnectionsAslFacility() {
    return Entry(&BrandTable::logIncomingConnectionsAslFacility);
}

std::string FLBranding::logOutgoingConnectionsAslFacility() {
    return Entry(&BrandTable::logOutgoingConnectionsAslFacility);
}

std::string FLBranding::logRMMonitoringAslFacility() {
    return Entry(&BrandTable::logRMMonitoringAslFacility);
}

std::string FLBranding::logRMAntiMalwareAslFacility() {
    return Entry(&BrandTable::logRMAntiMalwareAslFacility);
}

std::string FLBranding::logFileTransferAslFacility() {
    return Entry(&BrandTable::logFileTransferAslFacility);
}

std::string FLBranding::logClipboardAslFacility() { return Entry(&BrandTable::logClipboardAslFacility); }

std::string FLBranding::logCloudStorageAslFacility() {
    return Entry(&BrandTable::logCloudStorageAslFacility);
}

std::string FLBranding::logFileBoxAslFacility() { return Entry(&BrandTable::logFileBoxAslFacility); }

std::string FLBranding::logSendFileAslFacility() { return Entry(&BrandTable::logSendFileAslFacility); }

std::string FLBranding::remotePrintingDatabasePath() {
    return Entry(&BrandTable::remotePrintingDatabasePath);
}

}  // namespace flbranding
