#include <cstdio>
#include <exception>
#include <iostream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Application/Delegate/BuildServerGuard.h"
#include "Application/Delegate/FLAppDelegateBriskel.h"
#include "Application/Desktop/LaunchTimestamp.h"
#include "Application/Startup/StartupChecks.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/Shutdown/CoreShutdown.h"
#include "Core/Helper/StartupInfo/StartupInfo.h"
#include "Core/Helper/Threading/TimeOfDay.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Core/Settings/CustomConfigurationUpdater/CustomConfigurationRevocationStorage.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/MachineSettings/MachineSettings.h"
#include "Core/Settings/MachineSettings/MachineSettingsGlobal.h"
#include "Core/Settings/UserSettings/GlobalUserSettings.h"
#include "Platform/AppKit/HeadlessApplication.h"
#include "Platform/System/UserDefaults.h"

namespace {

// Everything the program does between its checks and its shutdown; the run's exit status.
int Run() {
    InitLoggers(L"G");
    const std::wstring version = flversion::GetVersionWithEditionCode(flversion::GetProgramBuildVersion());
    FL_LOG(LogLevelInfo, L"main: Ferrolink version " + version);

    // The machine settings first: they hold the machine identifier, the legacy key pair and the SRP
    // identifier that the user settings' passwords are made under.
    const auto machineSettings = std::make_shared<flnetwork::MachineSettings>(version);
    machineSettings->LoadStartupSettings();
    flnetwork::SetMachineSettings(machineSettings);
    flshared::SettingsHolder::Set(machineSettings);
    // Revoked custom configurations are recorded in the user's state file and may be set per machine;
    // connect both before any configuration is read, so a revoked one never loads.
    flcustomizable::CustomConfigurationRevocationStorage::Connect(machineSettings);

    // The start-up header heads the log each time the network starts; until the network exists, the
    // program's start stands for it. The machine identifier is not known here yet.
    flhelper::StartupInfo::WriteLogHeader(
        machineSettings, [] { return std::make_pair(std::wstring(), std::wstring()); },
        flversion::GetProgramBuildVersion());

    // The application runs the delegate on the main loop until it is told to terminate; the core makes the
    // user settings when it starts.
    return flplatform::HeadlessApplication::Shared().Run(flapplication::FLAppDelegateBriskel::init());
}

// The process-wide holders let go before the objects they hold end, also after a failed start (a step that
// the core's shutdown already took does nothing).
void ReleaseSettings() {
    flshared::SetUserSettings(nullptr);
    flshared::SettingsHolder::Reset();
    flnetwork::SetMachineSettings(nullptr);
}

}  // namespace

int main(int argc, char** argv) {
    flapplication::LaunchTimestamp = GetTimeOfDayMicros();
    const std::vector<std::string> arguments(argv, argv + argc);
    if (const auto exitCode = flapplication::StartupChecks::CheckArguments(arguments, std::cout, std::cerr))
        return *exitCode;
    // Launch arguments ("-Key Value") stand for the user defaults the system hands a started application.
    flplatform::UserDefaults::SetLaunchArguments(argc, argv);
    // Never under the build server's account (an agent there unloads the GUI agent and goes on).
    if (const auto exitCode = flapplication::BuildServerGuard::Check()) return *exitCode;
    // The edition comes first: the log directory and many switches depend on it.
    flversion::SetEditionId(10);
    if (const auto exitCode = flapplication::StartupChecks::CheckLogFolder(std::cerr)) return *exitCode;

    int exitCode = 0;
    try {
        exitCode = Run();
    } catch (const std::exception& exception) {
        LogException(L"main", exception);
        std::cerr << "ferrolink: " << exception.what() << "\n";
        exitCode = 1;
    }
    ReleaseSettings();
    // No thread of the core may still run once main returns and the static objects are destroyed.
    flhelper::ShutdownCoreServices(flhelper::CoreShutdownMode::ProcessExit);
    return exitCode;
}
