#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Branding/BrandTable.h"
#include "Core/Helper/Branding/BrandingData.h"
#include "Core/Helper/Branding/FLBranding.h"
#include "Core/Helper/Std/StringConversion.h"

namespace {

using namespace flbranding;

struct Method {
    const char* name;
    std::string (*method)();
    BrandValue entry;
};

TEST(FLBrandingTest, EveryMethodReturnsItsTableEntryInUtf8) {
    const std::vector<Method> methods = {
        {"domainIdentifier", &FLBranding::domainIdentifier, &BrandTable::domainIdentifier},
        {"guiName", &FLBranding::guiName, &BrandTable::guiName},
        {"guiHostName", &FLBranding::guiHostName, &BrandTable::guiHostName},
        {"desktopName", &FLBranding::desktopName, &BrandTable::desktopName},
        {"serviceName", &FLBranding::serviceName, &BrandTable::serviceName},
        {"executablePathDesktop", &FLBranding::executablePathDesktop, &BrandTable::executablePathDesktop},
        {"executablePathHelper", &FLBranding::executablePathHelper, &BrandTable::executablePathHelper},
        {"appFullDefaultPath", &FLBranding::appFullDefaultPath, &BrandTable::appFullDefaultPath},
        {"hostAppFullDefaultPath", &FLBranding::hostAppFullDefaultPath, &BrandTable::hostAppFullDefaultPath},
        {"applicationSupportPath", &FLBranding::applicationSupportPath, &BrandTable::applicationSupportPath},
        {"processLockName", &FLBranding::processLockName, &BrandTable::processLockName},
        {"installerIdentifier", &FLBranding::installerIdentifier, &BrandTable::installerIdentifier},
        {"installerHostIdentifier", &FLBranding::installerHostIdentifier,
         &BrandTable::installerHostIdentifier},
        {"blessedHelperJobName", &FLBranding::blessedHelperJobName, &BrandTable::blessedHelperJobName},
        {"blessedHelperJobPath", &FLBranding::blessedHelperJobPath, &BrandTable::blessedHelperJobPath},
        {"scriptExecutionHelperJobName", &FLBranding::scriptExecutionHelperJobName,
         &BrandTable::scriptExecutionHelperJobName},
        {"scriptExecutionHelperJobPath", &FLBranding::scriptExecutionHelperJobPath,
         &BrandTable::scriptExecutionHelperJobPath},
        {"scriptExecutionHelperRunScriptAsAdminRightName",
         &FLBranding::scriptExecutionHelperRunScriptAsAdminRightName,
         &BrandTable::scriptExecutionHelperRunScriptAsAdminRightName},
        {"launchPListLabelGUI", &FLBranding::launchPListLabelGUI, &BrandTable::launchPListLabelGUI},
        {"launchPListLabelDesktop", &FLBranding::launchPListLabelDesktop,
         &BrandTable::launchPListLabelDesktop},
        {"launchPListLabelService", &FLBranding::launchPListLabelService,
         &BrandTable::launchPListLabelService},
        {"launchPListLabelHelper", &FLBranding::launchPListLabelHelper, &BrandTable::launchPListLabelHelper},
        {"launchPListLabelScriptExecutionHelper", &FLBranding::launchPListLabelScriptExecutionHelper,
         &BrandTable::launchPListLabelScriptExecutionHelper},
        {"launchPListPathGUI", &FLBranding::launchPListPathGUI, &BrandTable::launchPListPathGUI},
        {"launchPListPathDesktop", &FLBranding::launchPListPathDesktop, &BrandTable::launchPListPathDesktop},
        {"launchPListPathService", &FLBranding::launchPListPathService, &BrandTable::launchPListPathService},
        {"launchPListPathHelper", &FLBranding::launchPListPathHelper, &BrandTable::launchPListPathHelper},
        {"launchPListPathScriptExecutionHelper", &FLBranding::launchPListPathScriptExecutionHelper,
         &BrandTable::launchPListPathScriptExecutionHelper},
        {"rmMonitoringAppPath", &FLBranding::rmMonitoringAppPath, &BrandTable::rmMonitoringAppPath},
        {"rmMonitoringAppSupportPath", &FLBranding::rmMonitoringAppSupportPath,
         &BrandTable::rmMonitoringAppSupportPath},
        {"rmMonitoringDaemonName", &FLBranding::rmMonitoringDaemonName, &BrandTable::rmMonitoringDaemonName},
        {"launchPListPathRMMonitoring", &FLBranding::launchPListPathRMMonitoring,
         &BrandTable::launchPListPathRMMonitoring},
        {"rmAntiMalwareAppPath", &FLBranding::rmAntiMalwareAppPath, &BrandTable::rmAntiMalwareAppPath},
        {"rmAntiMalwareAppSupportPath", &FLBranding::rmAntiMalwareAppSupportPath,
         &BrandTable::rmAntiMalwareAppSupportPath},
        {"rmAntiMalwareDaemonName", &FLBranding::rmAntiMalwareDaemonName,
         &BrandTable::rmAntiMalwareDaemonName},
        {"launchPListPathRMAntiMalware", &FLBranding::launchPListPathRMAntiMalware,
         &BrandTable::launchPListPathRMAntiMalware},
        {"rmBitDefenderOnAccessDriverName", &FLBranding::rmBitDefenderOnAccessDriverName,
         &BrandTable::rmBitDefenderOnAccessDriverName},
        {"rmBitDefenderOnAccessDriverPath", &FLBranding::rmBitDefenderOnAccessDriverPath,
         &BrandTable::rmBitDefenderOnAccessDriverPath},
        {"rmBackupAppPath", &FLBranding::rmBackupAppPath, &BrandTable::rmBackupAppPath},
        {"rmBackupAppSupportPath", &FLBranding::rmBackupAppSupportPath, &BrandTable::rmBackupAppSupportPath},
        {"launchPListPathRMBackup", &FLBranding::launchPListPathRMBackup,
         &BrandTable::launchPListPathRMBackup},
        {"logFilename", &FLBranding::logFilename, &BrandTable::logFilename},
        {"logRMMonitoringFilename", &FLBranding::logRMMonitoringFilename,
         &BrandTable::logRMMonitoringFilename},
        {"logRMAntiMalwareFilename", &FLBranding::logRMAntiMalwareFilename,
         &BrandTable::logRMAntiMalwareFilename},
        {"logIncomingConnectionsFilename", &FLBranding::logIncomingConnectionsFilename,
         &BrandTable::logIncomingConnectionsFilename},
        {"logOutgoingConnectionsFilename", &FLBranding::logOutgoingConnectionsFilename,
         &BrandTable::logOutgoingConnectionsFilename},
        {"logFileTransferFilename", &FLBranding::logFileTransferFilename,
         &BrandTable::logFileTransferFilename},
        {"logClipboardFilename", &FLBranding::logClipboardFilename, &BrandTable::logClipboardFilename},
        {"logCloudStorageFilename", &FLBranding::logCloudStorageFilename,
         &BrandTable::logCloudStorageFilename},
        {"logFileBoxFilename", &FLBranding::logFileBoxFilename, &BrandTable::logFileBoxFilename},
        {"logSendFileFilename", &FLBranding::logSendFileFilename, &BrandTable::logSendFileFilename},
        {"logAslFacility", &FLBranding::logAslFacility, &BrandTable::logAslFacility},
        {"logIncomingConnectionsAslFacility", &FLBranding::logIncomingConnectionsAslFacility,
         &BrandTable::logIncomingConnectionsAslFacility},
        {"logOutgoingConnectionsAslFacility", &FLBranding::logOutgoingConnectionsAslFacility,
         &BrandTable::logOutgoingConnectionsAslFacility},
        {"logRMMonitoringAslFacility", &FLBranding::logRMMonitoringAslFacility,
         &BrandTable::logRMMonitoringAslFacility},
        {"logRMAntiMalwareAslFacility", &FLBranding::logRMAntiMalwareAslFacility,
         &BrandTable::logRMAntiMalwareAslFacility},
        {"logFileTransferAslFacility", &FLBranding::logFileTransferAslFacility,
         &BrandTable::logFileTransferAslFacility},
        {"logClipboardAslFacility", &FLBranding::logClipboardAslFacility,
         &BrandTable::logClipboardAslFacility},
        {"logCloudStorageAslFacility", &FLBranding::logCloudStorageAslFacility,
         &BrandTable::logCloudStorageAslFacility},
        {"logFileBoxAslFacility", &FLBranding::logFileBoxAslFacility, &BrandTable::logFileBoxAslFacility},
        {"logSendFileAslFacility", &FLBranding::logSendFileAslFacility, &BrandTable::logSendFileAslFacility},
        {"remotePrintingDatabasePath", &FLBranding::remotePrintingDatabasePath,
         &BrandTable::remotePrintingDatabasePath},
    };
    ASSERT_EQ(sizeof(BrandTable) / sizeof(std::wstring), methods.size());
    for (const Method& m : methods) {
        const std::string value = m.method();
        EXPECT_EQ(flstd::WideToUtf8(GetBrandValue(m.entry)), value) << m.name;
        EXPECT_FALSE(value.empty()) << m.name;
    }
}

TEST(FLBrandingTest, ValuesOfThisProduct) {
    const std::string prefix = flstd::WideToUtf8(kVendorPrefix);
    EXPECT_EQ("Ferrolink", FLBranding::guiName());
    EXPECT_FALSE(FLBranding::isBranded());
    EXPECT_EQ(prefix + "ferrolink", FLBranding::domainIdentifier());
    EXPECT_EQ(prefix + "ferrolink15", FLBranding::logAslFacility());
    EXPECT_EQ("Ferrolink_15_Logfile.log", FLBranding::logFilename());
    EXPECT_EQ(".Ferrolink.lock", FLBranding::processLockName());
    EXPECT_EQ("Helpers/Helper", FLBranding::executablePathHelper());
    EXPECT_EQ("/Library/LaunchAgents/" + prefix + "ferrolink.plist", FLBranding::launchPListPathGUI());
    EXPECT_EQ("/Applications/Ferrolink EndpointProtection.app", FLBranding::rmAntiMalwareAppPath());
}

}  // namespace
