#pragma once

#include <string>

namespace flbranding {

// What the brand table is computed from.
struct BrandInputs {
    std::wstring productName;   // P
    std::wstring guiName;       // the name the user interface shows
    bool branded = false;       // chooses the branded launchd and helper names
    std::wstring vendorPrefix;  // reverse-domain prefix ending in a dot
    std::wstring majorVersion;  // e.g. "15"
};

// File paths, bundle names, launchd labels, log file names and log facilities of the product's processes.
// D below is the domain identifier: the vendor prefix followed by the lower-case product name.
struct BrandTable {
    std::wstring domainIdentifier;  // D
    std::wstring guiName;
    std::wstring guiHostName;
    std::wstring desktopName;
    std::wstring serviceName;
    std::wstring executablePathDesktop;
    std::wstring executablePathHelper;
    std::wstring appFullDefaultPath;
    std::wstring hostAppFullDefaultPath;
    std::wstring applicationSupportPath;
    std::wstring processLockName;
    std::wstring installerIdentifier;
    std::wstring installerHostIdentifier;
    std::wstring blessedHelperJobName;
    std::wstring blessedHelperJobPath;
    std::wstring scriptExecutionHelperJobName;
    std::wstring scriptExecutionHelperJobPath;
    std::wstring scriptExecutionHelperRunScriptAsAdminRightName;
    std::wstring launchPListLabelGUI;
    std::wstring launchPListLabelDesktop;
    std::wstring launchPListLabelService;
    std::wstring launchPListLabelHelper;
    std::wstring launchPListLabelScriptExecutionHelper;
    std::wstring launchPListPathGUI;
    std::wstring launchPListPathDesktop;
    std::wstring launchPListPathService;
    std::wstring launchPListPathHelper;
    std::wstring launchPListPathScriptExecutionHelper;
    // The vendor's remote-management services (monitoring, endpoint protection, backup); not part of
    // this product, named so that it can find and report them.
    std::wstring rmMonitoringAppPath;
    std::wstring rmMonitoringAppSupportPath;
    std::wstring rmMonitoringDaemonName;
    std::wstring launchPListPathRMMonitoring;
    std::wstring rmAntiMalwareAppPath;
    std::wstring rmAntiMalwareAppSupportPath;
    std::wstring rmAntiMalwareDaemonName;
    std::wstring launchPListPathRMAntiMalware;
    std::wstring rmBitDefenderOnAccessDriverName;
    std::wstring rmBitDefenderOnAccessDriverPath;
    std::wstring rmBackupAppPath;
    std::wstring rmBackupAppSupportPath;
    std::wstring launchPListPathRMBackup;
    // Log files and facilities.
    std::wstring logFilename;
    std::wstring logRMMonitoringFilename;
    std::wstring logRMAntiMalwareFilename;
    std::wstring logIncomingConnectionsFilename;
    std::wstring logOutgoingConnectionsFilename;
    std::wstring logFileTransferFilename;
    std::wstring logClipboardFilename;
    std::wstring logCloudStorageFilename;
    std::wstring logFileBoxFilename;
    std::wstring logSendFileFilename;
    std::wstring logAslFacility;
    std::wstring logIncomingConnectionsAslFacility;
    std::wstring logOutgoingConnectionsAslFacility;
    std::wstring logRMMonitoringAslFacility;
    std::wstring logRMAntiMalwareAslFacility;
    std::wstring logFileTransferAslFacility;
    std::wstring logClipboardAslFacility;
    std::wstring logCloudStorageAslFacility;
    std::wstring logFileBoxAslFacility;
    std::wstring logSendFileAslFacility;
    std::wstring remotePrintingDatabasePath;

    bool operator==(const BrandTable&) const = default;
};

// One entry of the table, e.g. &BrandTable::logFilename.
using BrandValue = std::wstring BrandTable::*;

// Computes every entry from the inputs. The product name is lower-cased character by character for D;
// "Gathra" (exactly, case-sensitive) selects the meeting brand's desktop executable.
BrandTable BuildBrandTable(const BrandInputs& inputs);

// The inputs of this process: the branding data and the vendor prefix.
BrandInputs GetBrandInputs();

// The process-wide table, built from GetBrandInputs() on the first call of any thread and kept for the
// rest of the process.
const BrandTable& GetBrandTable();

// One entry of the process-wide table: GetBrandValue(&BrandTable::logFilename).
const std::wstring& GetBrandValue(BrandValue entry);

}  // namespace flbranding
