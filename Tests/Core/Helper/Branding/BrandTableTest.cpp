#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Branding/BrandTable.h"
#include "Core/Helper/Branding/BrandingData.h"

namespace {

using namespace flbranding;

struct Row {
    const char* name;
    BrandValue entry;
    std::wstring expected;
};

const std::wstring V = kVendorPrefix;

BrandInputs Inputs(const std::wstring& product, bool branded) {
    BrandInputs inputs;
    inputs.productName = product;
    inputs.guiName = product;
    inputs.branded = branded;
    inputs.vendorPrefix = V;
    inputs.majorVersion = L"15";
    return inputs;
}

// Every entry for the product "Ferrolink", unbranded.
std::vector<Row> FerrolinkUnbranded() {
    const std::wstring D = V + L"ferrolink";
    return {
        {"domainIdentifier", &BrandTable::domainIdentifier, D},
        {"guiName", &BrandTable::guiName, L"Ferrolink"},
        {"guiHostName", &BrandTable::guiHostName, L"FerrolinkHost"},
        {"desktopName", &BrandTable::desktopName, L"Ferrolink_Desktop"},
        {"serviceName", &BrandTable::serviceName, L"Ferrolink_Service"},
        {"executablePathDesktop", &BrandTable::executablePathDesktop, L"Ferrolink_Desktop"},
        {"executablePathHelper", &BrandTable::executablePathHelper, L"Helpers/Helper"},
        {"appFullDefaultPath", &BrandTable::appFullDefaultPath, L"/Applications/Ferrolink.app"},
        {"hostAppFullDefaultPath", &BrandTable::hostAppFullDefaultPath, L"/Applications/FerrolinkHost.app"},
        {"applicationSupportPath", &BrandTable::applicationSupportPath,
         L"/Library/Application Support/Ferrolink"},
        {"processLockName", &BrandTable::processLockName, L".Ferrolink.lock"},
        {"installerIdentifier", &BrandTable::installerIdentifier, D + L"15"},
        {"installerHostIdentifier", &BrandTable::installerHostIdentifier, D + L"host15"},
        {"blessedHelperJobName", &BrandTable::blessedHelperJobName, V + L"Helper"},
        {"blessedHelperJobPath", &BrandTable::blessedHelperJobPath,
         L"/Library/PrivilegedHelperTools/" + V + L"Helper"},
        {"scriptExecutionHelperJobName", &BrandTable::scriptExecutionHelperJobName,
         V + L"ScriptExecutionHelper"},
        {"scriptExecutionHelperJobPath", &BrandTable::scriptExecutionHelperJobPath,
         L"/Library/PrivilegedHelperTools/" + V + L"ScriptExecutionHelper"},
        {"scriptExecutionHelperRunScriptAsAdminRightName",
         &BrandTable::scriptExecutionHelperRunScriptAsAdminRightName,
         V + L"ScriptExecutionHelper.runScriptAsAdmin"},
        {"launchPListLabelGUI", &BrandTable::launchPListLabelGUI, V + L"ferrolink"},
        {"launchPListLabelDesktop", &BrandTable::launchPListLabelDesktop, V + L"desktop"},
        {"launchPListLabelService", &BrandTable::launchPListLabelService, V + L"service"},
        {"launchPListLabelHelper", &BrandTable::launchPListLabelHelper, V + L"Helper"},
        {"launchPListLabelScriptExecutionHelper", &BrandTable::launchPListLabelScriptExecutionHelper,
         V + L"ScriptExecutionHelper"},
        {"launchPListPathGUI", &BrandTable::launchPListPathGUI,
         L"/Library/LaunchAgents/" + V + L"ferrolink.plist"},
        {"launchPListPathDesktop", &BrandTable::launchPListPathDesktop,
         L"/Library/LaunchAgents/" + V + L"ferrolink_desktop.plist"},
        {"launchPListPathService", &BrandTable::launchPListPathService,
         L"/Library/LaunchDaemons/" + V + L"ferrolink_service.plist"},
        {"launchPListPathHelper", &BrandTable::launchPListPathHelper,
         L"/Library/LaunchDaemons/" + V + L"Helper.plist"},
        {"launchPListPathScriptExecutionHelper", &BrandTable::launchPListPathScriptExecutionHelper,
         L"/Library/LaunchDaemons/" + V + L"ScriptExecutionHelper.plist"},
        {"rmMonitoringAppPath", &BrandTable::rmMonitoringAppPath, L"/Applications/Ferrolink_Monitoring.app"},
        {"rmMonitoringAppSupportPath", &BrandTable::rmMonitoringAppSupportPath,
         L"/Library/Application Support/Ferrolink_Monitoring/"},
        {"rmMonitoringDaemonName", &BrandTable::rmMonitoringDaemonName, L"ferrolink_monitoringd"},
        {"launchPListPathRMMonitoring", &BrandTable::launchPListPathRMMonitoring,
         L"/Library/LaunchDaemons/" + V + L"rm.monitoringd.plist"},
        {"rmAntiMalwareAppPath", &BrandTable::rmAntiMalwareAppPath,
         L"/Applications/Ferrolink EndpointProtection.app"},
        {"rmAntiMalwareAppSupportPath", &BrandTable::rmAntiMalwareAppSupportPath,
         L"/Library/Application Support/Ferrolink EndpointProtection/"},
        {"rmAntiMalwareDaemonName", &BrandTable::rmAntiMalwareDaemonName, L"ferrolink_endpointprotectiond"},
        {"launchPListPathRMAntiMalware", &BrandTable::launchPListPathRMAntiMalware,
         L"/Library/LaunchDaemons/" + V + L"rm.endpointprotectiond.plist"},
        {"rmBitDefenderOnAccessDriverName", &BrandTable::rmBitDefenderOnAccessDriverName,
         L"com.Bitdefender.iokit.av"},
        {"rmBitDefenderOnAccessDriverPath", &BrandTable::rmBitDefenderOnAccessDriverPath,
         L"/Library/Extensions/IOKitBDAv.kext"},
        {"rmBackupAppPath", &BrandTable::rmBackupAppPath, L"/Applications/Ferrolink Backup.app"},
        {"rmBackupAppSupportPath", &BrandTable::rmBackupAppSupportPath,
         L"/Library/Application Support/Ferrolink Backup/"},
        {"launchPListPathRMBackup", &BrandTable::launchPListPathRMBackup,
         L"/Library/LaunchDaemons/" + V + L"rm.backupd.plist"},
        {"logFilename", &BrandTable::logFilename, L"Ferrolink_15_Logfile.log"},
        {"logRMMonitoringFilename", &BrandTable::logRMMonitoringFilename, L"Monitoring_Logfile.log"},
        {"logRMAntiMalwareFilename", &BrandTable::logRMAntiMalwareFilename,
         L"EndpointProtection_Logfile.log"},
        {"logIncomingConnectionsFilename", &BrandTable::logIncomingConnectionsFilename,
         L"Connections_incoming.txt"},
        {"logOutgoingConnectionsFilename", &BrandTable::logOutgoingConnectionsFilename, L"Connections.txt"},
        {"logFileTransferFilename", &BrandTable::logFileTransferFilename,
         L"Ferrolink_15_Logfile_FileTransfer.log"},
        {"logClipboardFilename", &BrandTable::logClipboardFilename, L"Ferrolink_15_Logfile_Clipboard.log"},
        {"logCloudStorageFilename", &BrandTable::logCloudStorageFilename,
         L"Ferrolink_15_Logfile_CloudStorage.log"},
        {"logFileBoxFilename", &BrandTable::logFileBoxFilename, L"Ferrolink_15_Logfile_FileBox.log"},
        {"logSendFileFilename", &BrandTable::logSendFileFilename, L"Ferrolink_15_Logfile_SendFile.log"},
        {"logAslFacility", &BrandTable::logAslFacility, D + L"15"},
        {"logIncomingConnectionsAslFacility", &BrandTable::logIncomingConnectionsAslFacility,
         D + L".incomingConnections"},
        {"logOutgoingConnectionsAslFacility", &BrandTable::logOutgoingConnectionsAslFacility,
         D + L".outgoingConnections"},
        {"logRMMonitoringAslFacility", &BrandTable::logRMMonitoringAslFacility, V + L"rm.monitoring"},
        {"logRMAntiMalwareAslFacility", &BrandTable::logRMAntiMalwareAslFacility,
         V + L"rm.endpointprotection"},
        {"logFileTransferAslFacility", &BrandTable::logFileTransferAslFacility,
         D + L".dataTransceiver.fileTransfer"},
        {"logClipboardAslFacility", &BrandTable::logClipboardAslFacility, D + L".dataTransceiver.clipboard"},
        {"logCloudStorageAslFacility", &BrandTable::logCloudStorageAslFacility,
         D + L".dataTransceiver.cloudStorage"},
        {"logFileBoxAslFacility", &BrandTable::logFileBoxAslFacility, D + L".dataTransceiver.fileBox"},
        {"logSendFileAslFacility", &BrandTable::logSendFileAslFacility, D + L".dataTransceiver.sendFile"},
        {"remotePrintingDatabasePath", &BrandTable::remotePrintingDatabasePath,
         L"/Library/Caches/" + V + L"Ferrolink.RemotePrinting"},
    };
}

// The entries that differ for the product "Ferrolink" when the brand flag is set.
std::vector<Row> FerrolinkBrandedChanges() {
    const std::wstring D = V + L"ferrolink";
    return {
        {"blessedHelperJobName", &BrandTable::blessedHelperJobName, V + L"Ferrolink.Helper"},
        {"blessedHelperJobPath", &BrandTable::blessedHelperJobPath,
         L"/Library/PrivilegedHelperTools/" + V + L"Ferrolink.Helper"},
        {"scriptExecutionHelperJobName", &BrandTable::scriptExecutionHelperJobName,
         V + L"Ferrolink.ScriptExecutionHelper"},
        {"scriptExecutionHelperJobPath", &BrandTable::scriptExecutionHelperJobPath,
         L"/Library/PrivilegedHelperTools/" + V + L"Ferrolink.ScriptExecutionHelper"},
        {"scriptExecutionHelperRunScriptAsAdminRightName",
         &BrandTable::scriptExecutionHelperRunScriptAsAdminRightName,
         V + L"Ferrolink.ScriptExecutionHelper.runScriptAsAdmin"},
        {"launchPListLabelGUI", &BrandTable::launchPListLabelGUI, D + L".ferrolink"},
        {"launchPListLabelDesktop", &BrandTable::launchPListLabelDesktop, D + L".desktop"},
        {"launchPListLabelService", &BrandTable::launchPListLabelService, D + L".service"},
        {"launchPListLabelHelper", &BrandTable::launchPListLabelHelper, D + L".Helper"},
        {"launchPListLabelScriptExecutionHelper", &BrandTable::launchPListLabelScriptExecutionHelper,
         D + L".ScriptExecutionHelper"},
        {"launchPListPathGUI", &BrandTable::launchPListPathGUI,
         L"/Library/LaunchAgents/" + D + L".ferrolink.plist"},
        {"launchPListPathDesktop", &BrandTable::launchPListPathDesktop,
         L"/Library/LaunchAgents/" + D + L".ferrolink_desktop.plist"},
        {"launchPListPathService", &BrandTable::launchPListPathService,
         L"/Library/LaunchDaemons/" + D + L".ferrolink_service.plist"},
        {"launchPListPathHelper", &BrandTable::launchPListPathHelper,
         L"/Library/LaunchDaemons/" + D + L".Helper.plist"},
        {"launchPListPathScriptExecutionHelper", &BrandTable::launchPListPathScriptExecutionHelper,
         L"/Library/LaunchDaemons/" + D + L".ScriptExecutionHelper.plist"},
    };
}

void ExpectRows(const BrandTable& table, const std::vector<Row>& rows) {
    for (const Row& row : rows) EXPECT_EQ(row.expected, table.*row.entry) << row.name;
}

TEST(BrandTableTest, FerrolinkUnbrandedTable) {
    const std::vector<Row> rows = FerrolinkUnbranded();
    // Every member of the table is listed once: a new or forgotten entry changes the size.
    ASSERT_EQ(sizeof(BrandTable) / sizeof(std::wstring), rows.size());
    ExpectRows(BuildBrandTable(Inputs(L"Ferrolink", false)), rows);
}

TEST(BrandTableTest, BrandFlagChangesOnlyTheHelperAndLaunchdNames) {
    const BrandTable unbranded = BuildBrandTable(Inputs(L"Ferrolink", false));
    const BrandTable branded = BuildBrandTable(Inputs(L"Ferrolink", true));
    const std::vector<Row> changes = FerrolinkBrandedChanges();
    ExpectRows(branded, changes);

    for (const Row& row : FerrolinkUnbranded()) {
        bool changed = false;
        for (const Row& change : changes) changed = changed || change.entry == row.entry;
        if (!changed) {
            EXPECT_EQ(unbranded.*row.entry, branded.*row.entry) << row.name;
        }
    }
}

TEST(BrandTableTest, MeetingBrandProduct) {
    const BrandTable table = BuildBrandTable(Inputs(L"Gathra", false));
    const std::wstring D = V + L"gathra";
    EXPECT_EQ(D, table.domainIdentifier);
    EXPECT_EQ(L"Gathra_Desktop", table.desktopName);
    EXPECT_EQ(L"Helpers/Gathra_Desktop", table.executablePathDesktop);
    EXPECT_EQ(L"Ferrolink_Service", table.serviceName);
    EXPECT_EQ(L"GathraHost", table.guiHostName);
    EXPECT_EQ(L"/Applications/Gathra.app", table.appFullDefaultPath);
    EXPECT_EQ(L"/Applications/GathraHost.app", table.hostAppFullDefaultPath);
    EXPECT_EQ(L".Gathra.lock", table.processLockName);
    EXPECT_EQ(L"Gathra_15_Logfile.log", table.logFilename);
    EXPECT_EQ(D + L"host15", table.installerHostIdentifier);
    EXPECT_EQ(D + L".dataTransceiver.fileBox", table.logFileBoxAslFacility);
    // The launchd names keep "ferrolink" whatever the product; branded they hang below D.
    EXPECT_EQ(V + L"ferrolink", table.launchPListLabelGUI);
    EXPECT_EQ(D + L".ferrolink", BuildBrandTable(Inputs(L"Gathra", true)).launchPListLabelGUI);
    EXPECT_EQ(V + L"Gathra.Helper", BuildBrandTable(Inputs(L"Gathra", true)).blessedHelperJobName);
}

TEST(BrandTableTest, MeetingBrandIsRecognisedOnlyByItsExactName) {
    for (const std::wstring product : {L"gathra", L"GATHRA", L"Gathra ", L"GathraX", L""}) {
        const BrandTable table = BuildBrandTable(Inputs(product, false));
        EXPECT_EQ(L"Ferrolink_Desktop", table.desktopName) << product;
        EXPECT_EQ(L"Ferrolink_Desktop", table.executablePathDesktop) << product;
    }
}

TEST(BrandTableTest, DomainIdentifierLowerCasesOnlyTheProductName) {
    BrandInputs inputs = Inputs(L"MiXed_Name9", false);
    inputs.vendorPrefix = L"Com.Test.";
    const BrandTable table = BuildBrandTable(inputs);
    EXPECT_EQ(L"Com.Test.mixed_name9", table.domainIdentifier);
    // Elsewhere the product name keeps its case.
    EXPECT_EQ(L".MiXed_Name9.lock", table.processLockName);
    EXPECT_EQ(L"/Library/Caches/Com.Test.MiXed_Name9.RemotePrinting", table.remotePrintingDatabasePath);
    EXPECT_EQ(L"Com.Test.rm.monitoring", table.logRMMonitoringAslFacility);
}

TEST(BrandTableTest, VersionAndGuiNameComeFromTheInputs) {
    BrandInputs inputs = Inputs(L"Ferrolink", false);
    inputs.majorVersion = L"16";
    inputs.guiName = L"Shown Name";
    const BrandTable table = BuildBrandTable(inputs);
    const std::wstring D = V + L"ferrolink";
    EXPECT_EQ(L"Shown Name", table.guiName);
    EXPECT_EQ(L"FerrolinkHost", table.guiHostName);  // from the product name, not the GUI name
    EXPECT_EQ(D + L"16", table.installerIdentifier);
    EXPECT_EQ(D + L"host16", table.installerHostIdentifier);
    EXPECT_EQ(D + L"16", table.logAslFacility);
    EXPECT_EQ(L"Ferrolink_16_Logfile.log", table.logFilename);
    EXPECT_EQ(L"Ferrolink_16_Logfile_SendFile.log", table.logSendFileFilename);
}

TEST(BrandTableTest, ProcessTableIsBuiltFromTheBrandingData) {
    const BrandInputs inputs = GetBrandInputs();
    EXPECT_EQ(GetBrandProductName(), inputs.productName);
    EXPECT_EQ(GetBrandGuiName(), inputs.guiName);
    EXPECT_EQ(GetBrandFlag(), inputs.branded);
    EXPECT_EQ(std::wstring(kVendorPrefix), inputs.vendorPrefix);
    EXPECT_EQ(GetBrandMajorVersion(), inputs.majorVersion);

    const BrandTable& table = GetBrandTable();
    EXPECT_EQ(BuildBrandTable(inputs), table);
    ExpectRows(table, FerrolinkUnbranded());
}

TEST(BrandTableTest, AccessorsReturnTheOneProcessTable) {
    std::vector<const BrandTable*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &GetBrandTable(); });
    }
    for (auto& thread : threads) thread.join();
    for (const BrandTable* table : seen) EXPECT_EQ(&GetBrandTable(), table);

    EXPECT_EQ(&GetBrandTable().logFilename, &GetBrandValue(&BrandTable::logFilename));
    EXPECT_EQ(L"Ferrolink_15_Logfile.log", GetBrandValue(&BrandTable::logFilename));
    EXPECT_EQ(std::wstring(kVendorPrefix) + L"ferrolink", GetBrandValue(&BrandTable::domainIdentifier));
}

}  // namespace
