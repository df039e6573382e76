#include "Core/Helper/Branding/BrandTable.h"

#include <cwctype>

#include "Core/Helper/Branding/BrandTableOnce.h"
#include "Core/Helper/Branding/BrandingData.h"

namespace flbranding {
namespace {

// The meeting brand installs its desktop executable inside the bundle's Helpers folder.
constexpr wchar_t kMeetingBrandProductName[] = L"Gathra";

std::wstring ToLower(const std::wstring& text) {
    std::wstring lower;
    lower.reserve(text.size());
    for (const wchar_t c : text) lower.push_back(static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))));
    return lower;
}

}  // namespace

BrandTable BuildBrandTable(const BrandInputs& inputs) {
    const std::wstring& P = inputs.productName;
    const std::wstring& V = inputs.vendorPrefix;
    const std::wstring& version = inputs.majorVersion;
    const std::wstring D = V + ToLower(P);
    const bool branded = inputs.branded;
    const bool meetingBrand = P == kMeetingBrandProductName;

    BrandTable t;
    t.domainIdentifier = D;
    t.guiName = inputs.guiName;
    t.guiHostName = P + L"Host";
    t.desktopName = meetingBrand ? L"Gathra_Desktop" : L"Ferrolink_Desktop";
    t.serviceName = L"Ferrolink_Service";
    t.executablePathDesktop = meetingBrand ? L"Helpers/" + t.desktopName : t.desktopName;
    t.executablePathHelper = L"Helpers/Helper";
    t.appFullDefaultPath = L"/Applications/" + P + L".app";
    t.hostAppFullDefaultPath = L"/Applications/" + t.guiHostName + L".app";
    t.applicationSupportPath = L"/Library/Application Support/" + P;
    t.processLockName = L"." + P + L".lock";
    t.installerIdentifier = D + version;
    t.installerHostIdentifier = D + L"host" + version;

    t.blessedHelperJobName = branded ? V + P + L".Helper" : V + L"Helper";
    t.blessedHelperJobPath = L"/Library/PrivilegedHelperTools/" + t.blessedHelperJobName;
    t.scriptExecutionHelperJobName =
        branded ? V + P + L".ScriptExecutionHelper" : V + L"ScriptExecutionHelper";
    t.scriptExecutionHelperJobPath = L"/Library/PrivilegedHelperTools/" + t.scriptExecutionHelperJobName;
    t.scriptExecutionHelperRunScriptAsAdminRightName = t.scriptExecutionHelperJobName + L".runScriptAsAdmin";

    // Launchd labels and property lists: unbranded names hang directly below the vendor prefix, branded
    // ones below the domain identifier.
    const std::wstring labelBase = branded ? D + L"." : V;
    t.launchPListLabelGUI = labelBase + L"ferrolink";
    t.launchPListLabelDesktop = labelBase + L"desktop";
    t.launchPListLabelService = labelBase + L"service";
    t.launchPListLabelHelper = labelBase + L"Helper";
    t.launchPListLabelScriptExecutionHelper = labelBase + L"ScriptExecutionHelper";
    t.launchPListPathGUI = L"/Library/LaunchAgents/" + labelBase + L"ferrolink.plist";
    t.launchPListPathDesktop = L"/Library/LaunchAgents/" + labelBase + L"ferrolink_desktop.plist";
    t.launchPListPathService = L"/Library/LaunchDaemons/" + labelBase + L"ferrolink_service.plist";
    t.launchPListPathHelper = L"/Library/LaunchDaemons/" + labelBase + L"Helper.plist";
    t.launchPListPathScriptExecutionHelper =
        L"/Library/LaunchDaemons/" + labelBase + L"ScriptExecutionHelper.plist";

    t.rmMonitoringAppPath = L"/Applications/Ferrolink_Monitoring.app";
    t.rmMonitoringAppSupportPath = L"/Library/Application Support/Ferrolink_Monitoring/";
    t.rmMonitoringDaemonName = L"ferrolink_monitoringd";
    t.launchPListPathRMMonitoring = L"/Library/LaunchDaemons/" + V + L"rm.monitoringd.plist";
    t.rmAntiMalwareAppPath = L"/Applications/Ferrolink EndpointProtection.app";
    t.rmAntiMalwareAppSupportPath = L"/Library/Application Support/Ferrolink EndpointProtection/";
    t.rmAntiMalwareDaemonName = L"ferrolink_endpointprotectiond";
    t.launchPListPathRMAntiMalware = L"/Library/LaunchDaemons/" + V + L"rm.endpointprotectiond.plist";
    t.rmBitDefenderOnAccessDriverName = L"com.Bitdefender.iokit.av";
    t.rmBitDefenderOnAccessDriverPath = L"/Library/Extensions/IOKitBDAv.kext";
    t.rmBackupAppPath = L"/Applications/Ferrolink Backup.app";
    t.rmBackupAppSupportPath = L"/Library/Application Support/Ferrolink Backup/";
    t.launchPListPathRMBackup = L"/Library/LaunchDaemons/" + V + L"rm.backupd.plist";

    const std::wstring logBase = P + L"_" + version + L"_Logfile";
    t.logFilename = logBase + L".log";
    t.logRMMonitoringFilename = L"Monitoring_Logfile.log";
    t.logRMAntiMalwareFilename = L"EndpointProtection_Logfile.log";
    t.logIncomingConnectionsFilename = L"Connections_incoming.txt";
    t.logOutgoingConnectionsFilename = L"Connections.txt";
    t.logFileTransferFilename = logBase + L"_FileTransfer.log";
    t.logClipboardFilename = logBase + L"_Clipboard.log";
    t.logCloudStorageFilename = logBase + L"_CloudStorage.log";
    t.logFileBoxFilename = logBase + L"_FileBox.log";
    t.logSendFileFilename = logBase + L"_SendFile.log";

    // The main facility carries the version; the others are built from D alone.
    t.logAslFacility = D + version;
    t.logIncomingConnectionsAslFacility = D + L".incomingConnections";
    t.logOutgoingConnectionsAslFacility = D + L".outgoingConnections";
    t.logRMMonitoringAslFacility = V + L"rm.monitoring";
    t.logRMAntiMalwareAslFacility = V + L"rm.endpointprotection";
    const std::wstring dataTransceiver = D + L".dataTransceiver.";
    t.logFileTransferAslFacility = dataTransceiver + L"fileTransfer";
    t.logClipboardAslFacility = dataTransceiver + L"clipboard";
    t.logCloudStorageAslFacility = dataTransceiver + L"cloudStorage";
    t.logFileBoxAslFacility = dataTransceiver + L"fileBox";
    t.logSendFileAslFacility = dataTransceiver + L"sendFile";

    t.remotePrintingDatabasePath = L"/Library/Caches/" + V + P + L".RemotePrinting";
    return t;
}

BrandInputs GetBrandInputs() {
    BrandInputs inputs;
    inputs.productName = GetBrandProductName();
    inputs.guiName = GetBrandGuiName();
    inputs.branded = GetBrandFlag();
    inputs.vendorPrefix = kVendorPrefix;
    inputs.majorVersion = GetBrandMajorVersion();
    return inputs;
}

const BrandTable& GetBrandTable() {
    // Never destroyed: the table lives for the rest of the process, also for objects torn down at exit.
    static BrandTableOnce* const once = new BrandTableOnce(&GetBrandInputs);
    return once->Ensure();
}

const std::wstring& GetBrandValue(BrandValue entry) { return GetBrandTable().*entry; }

}  // namespace flbranding
