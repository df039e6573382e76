#include "Support/CoreRuntime.h"

#include <memory>
#include <optional>

#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/KeyStore/StoredDataEncryptionLowLevel.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/EventHub/CEventHub.h"
#include "Core/Helper/Launchd/LaunchdFunctions.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Helper/MainThread/MainThreadCallLinux.h"
#include "Core/Helper/MasterServerList/MasterServerList.h"
#include "Core/Helper/SharedHelpers/ClientIdStore.h"
#include "Core/Helper/Shutdown/CoreShutdown.h"
#include "Core/Helper/StartupInfo/StartupHelpers.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/Secrets/IpcSecrets.h"
#include "Core/Management/ControlCenter/ControlCenterIPCImplementation.h"
#include "Core/Settings/AccessControl/AccessControlTexts.h"
#include "Core/Settings/Configuration/ConfigurationController.h"
#include "Core/Settings/CustomConfiguration/CustomConfiguration.h"
#include "Core/Settings/CustomConfiguration/CustomConfigurationRevocation.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/MID/GetMID.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Core/Settings/Shared/GlobalSecureNetwork.h"
#include "Core/Settings/UserDefaults/FLUserDefaultsImpl.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Core/StatisticsEvents/Configuration/StatisticsConfiguration.h"
#include "Core/StatisticsEvents/CoreData/GenericStatisticsWriter.h"
#include "Core/StatisticsEvents/Events/ClientStatisticsEvents.h"
#include "Core/StatisticsEvents/Writer/BCommandWriter.h"
#include "Platform/AppKit/FLCoreUIInitialization.h"
#include "Platform/AppKit/FLInstanceObserver.h"
#include "Platform/AppKit/FLOSActivityManager.h"
#include "Platform/AppKit/FLSingletonRegistry.h"
#include "Platform/AppKit/HeadlessApplication.h"
#include "Platform/AppKit/PasteboardProviderController.h"
#include "Platform/AppKit/TimeToFirstScreenTracingManager.h"
#include "Platform/Localization/StringTable.h"
#include "Platform/MachineIdentity/BootId.h"
#include "Platform/MachineIdentity/HardwareAddressSource.h"
#include "Platform/MainQueue/MainLoop.h"
#include "Platform/Preferences/Preferences.h"
#include "Platform/Process/CommandRunner.h"
#include "Platform/Process/MainBundle.h"
#include "Platform/Process/PackageInstaller.h"
#include "Platform/Process/SystemRoot.h"
#include "Platform/Screen/Screens.h"
#include "Platform/ScreenLock/ScreenLockProvider.h"
#include "Platform/System/Paths.h"
#include "Platform/System/PlatformSerialNumber.h"
#include "Platform/System/ProxyEnvironment.h"
#include "Platform/Time/Clock.h"
#include "Platform/Time/SystemClock.h"

namespace fltest {

namespace {

// The small process-wide values and the test seams of the platform layers.
void ResetProcessWideValues() {
    flsettings::resetFLUserDefaults();
    flclientbase::ResetGlobalCallbackHolderForTests();
    flshared::ResetAccessControlTextsForTests();
    flhelper::ResetClientIdStoreForTests();
    flhelper::ResetStartupHelpersForTests();
    flhelper::ResetLaunchdForTests();
    flplatform::StringTable::ResetForTests();
    flplatform::ScreenLockProvider::Global().ResetForTests();
    flplatform::Screens::ResetForTests();
    flplatform::CommandRunner::ResetForTests();
    flplatform::MainBundle::ResetForTests();
    flplatform::PackageInstaller::ResetForTests();
    flplatform::SystemRoot::ResetForTests();
    flplatform::HardwareAddressSource::SetInterfaceFolderForTests({});
    flplatform::BootId::SetSourceFileForTests({});
    flplatform::PlatformSerialNumber::SetSourceFileForTests({});
    flplatform::ProxyEnvironment::ResetForTests();
    flplatform::HeadlessApplication::Shared().ResetForTests();
    flplatform::FLInstanceObserver::sharedInstance().ResetForTests();
    flplatform::FLOSActivityManager::ResetForTests();
    flplatform::FLCoreUIInitialization::ResetForTests();
    flplatform::TimeToFirstScreenTracingManager::SetCreator({});
    flplatform::PasteboardProviderController::setSharedInstance(nullptr);
    flplatform::FLSingletonRegistry::resetSharedInstances();
}

// The statistics objects: the configuration's adapter holds the I/O service, so this runs while it exists.
void ResetStatistics() {
    flhelper::StatisticsHandler::ResetForTests();
    flclientstatistics::StatisticsConfiguration::ResetForTests();
    flclientstatistics::GenericStatisticsWriter::ResetForTests();
    flclientstatistics::BCommandWriter::ResetTimerStartedForTests();
    // Back to the numbering the process started with, so identifiers a test made do not reach the next one.
    flclientstatistics::ClientStatisticsEvents::ResetForTests();
}

// The process-wide settings objects; dropped before the services and preference domains they use.
void ResetSettingsHolders() {
    ResetStatistics();
    flconfiguration::ConfigurationController::Shutdown();
    flmid::ResetMIDForTests();
    flcustomizable::ResetCustomConfigurationForTests();
    flcustomizable::CustomConfigurationRevocation::ResetForTests();
    flshared::SettingsHolder::ResetForTests();
    flshared::ResetUserSettingsForTests();
    flnetwork::ResetMachineSettingsForTests();
}

}  // namespace

void CoreRuntime::SetUp() {
    // Simulated time from the start, so that everything made below reads it.
    m_time = std::make_shared<SimulatedClock>();
    flplatform::Clock::InstallForTests(m_time);
    const std::string home = m_home.Path();
    flplatform::Paths::SetHomeLookupForTests([home](uid_t) { return std::optional<std::string>(home); });
    // Tests never read the machine's configuration; those that need key material supply their own.
    flplatform::Paths::SetMachineConfigurationDirectoryForTests(home + "/MachineConfiguration");
    // Machine-wide lock files go into the test's home instead of the shared "/tmp".
    flplatform::Paths::SetMachineLockDirectoryForTests(home);
    flencrypt::KeyMaterial::ResetForTests();
    flinterprocessbase::IpcSecrets::ResetForTests();
    flplatform::Preferences::ResetForTests();
    ResetLoggersForTests();
    flversion::ResetEditionIdForTests();
    flhelper::MasterServerList::ResetForTests();
    flinterprocessbase::InterProcessHolder::ResetForTests();
    flinterprocessbase::DeviceManagement::ControlCenterIPCImplementation::ResetForTests();
    ResetSettingsHolders();
    ResetProcessWideValues();
    flplatform::MainLoop::Main().ResetForTests();
    flasyncwrapper::ResetGlobalIOServiceForTests();
    flshared::CEventHub::ResetForTests();
    // The test's thread is the main thread; tests pump flplatform::MainLoop::Main().
    flshared::MainThreadCall::SetInstance(std::make_shared<flshared::MainThreadCallLinux>());
}

void CoreRuntime::TearDown() {
    // The inter-process object is dropped while the services it may use still run.
    flinterprocessbase::InterProcessHolder::ResetForTests();
    flinterprocessbase::DeviceManagement::ControlCenterIPCImplementation::ResetForTests();
    ResetSettingsHolders();
    // The core's threading services go first, in the application's shutdown order (timers, main-thread
    // call, I/O service, background queue, loggers, event hub), each reset for the next test.
    flhelper::ShutdownCoreServices(flhelper::CoreShutdownMode::ReuseForTests);
    // The clock goes once the I/O service and the background queue's waits are gone; what is still pending
    // is dropped unrun.
    flplatform::Clock::ResetForTests();
    if (m_time) m_time->DropAllWaits();
    flversion::ResetEditionIdForTests();
    // The master list of this test never reaches the next one.
    flhelper::MasterServerList::ResetForTests();
    ResetProcessWideValues();
    // Keys and key material of this test never reach the next one.
    flencrypt::StoredDataEncryptionLowLevel::ResetForTests();
    flhelper::CEncryption::ResetOwnKeysForTests();
    flencrypt::KeyMaterial::ResetForTests();
    // Preference domains cached for this test's home are dropped with it.
    flplatform::Preferences::ResetForTests();
    flplatform::Paths::SetMachineConfigurationDirectoryForTests({});
    flplatform::Paths::SetHomeLookupForTests({});
}

void CoreRuntime::UseSystemClock() {
    flplatform::Clock::InstallForTests(std::make_shared<flplatform::SystemClock>());
}

}  // namespace fltest
