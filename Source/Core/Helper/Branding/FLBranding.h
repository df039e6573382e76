#pragma once

#include <string>

namespace flbranding {

// The brand paths and names for the user-interface side: each method returns the entry of the same name of
// the process-wide brand table (GetBrandTable) as a UTF-8 string.
class FLBranding {
public:
    // Whether this is a branded build (the branding data's brand flag).
    static bool isBranded();

    static std::string domainIdentifier();
    static std::string guiName();
    static std::string guiHostName();
    static std::string desktopName();
    static std::string serviceName();
    static std::string executablePathDesktop();
    static std::string executablePathHelper();
    static std::string appFullDefaultPath();
    static std::string hostAppFullDefaultPath();
    static std::string applicationSupportPath();
    static std::string processLockName();
    static std::string installerIdentifier();
    static std::string installerHostIdentifier();
    static std::string blessedHelperJobName();
    static std::string blessedHelperJobPath();
    static std::string scriptExecutionHelperJobName();
    static std::string scriptExecutionHelperJobPath();
    static std::string scriptExecutionHelperRunScriptAsAdminRightName();
    static std::string launchPListLabelGUI();
    static std::string launchPListLabelDesktop();
    static std::string launchPListLabelService();
    static std::string launchPListLabelHelper();
    static std::string launchPListLabelScriptExecutionHelper();
    static std::string launchPListPathGUI();
    static std::string launchPListPathDesktop();
    static std::string launchPListPathService();
    static std::string launchPListPathHelper();
    static std::string launchPListPathScriptExecutionHelper();
    static std::string rmMonitoringAppPath();
    static std::string rmMonitoringAppSupportPath();
    static std::string rmMonitoringDaemonName();
    static std::string launchPListPathRMMonitoring();
    static std::string rmAntiMalwareAppPath();
    static std::string rmAntiMalwareAppSupportPath();
    static std::string rmAntiMalwareDaemonName();
    static std::string launchPListPathRMAntiMalware();
    static std::string rmBitDefenderOnAccessDriverName();
    static std::string rmBitDefenderOnAccessDriverPath();
    static std::string rmBackupAppPath();
    static std::string rmBackupAppSupportPath();
    static std::string launchPListPathRMBackup();
    static std::string logFilename();
    static std::string logRMMonitoringFilename();
    static std::string logRMAntiMalwareFilename();
    static std::string logIncomingConnectionsFilename();
    static std::string logOutgoingConnectionsFilename();
    static std::string logFileTransferFilename();
    static std::string logClipboardFilename();
    static std::string logCloudStorageFilename();
    static std::string logFileBoxFilename();
    static std::string logSendFileFilename();
    static std::string logAslFacility();
    static std::string logIncomingConnectionsAslFacility();
    static std::string logOutgoingConnectionsAslFacility();
    static std::string logRMMonitoringAslFacility();
    static std::string logRMAntiMalwareAslFacility();
    static std::string logFileTransferAslFacility();
    static std::string logClipboardAslFacility();
    static std::string logCloudStorageAslFacility();
    static std::string logFileBoxAslFacility();
    static std::string logSendFileAslFacility();
    static std::string remotePrintingDatabasePath();
};

}  // namespace flbranding
