#include <cstdio>
#include <memory>
#include <string>
#include <utility>

#include "BuildInfo.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/Settings.h"
#include "Core/Helper/StartupInfo/StartupInfo.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionInfo.h"
#include "Platform/System/UserDefaults.h"

int main(int argc, char** argv) {
    // Launch arguments ("-Key Value") stand for the user defaults the system hands a started application.
    flplatform::UserDefaults::SetLaunchArguments(argc, argv);
    // The edition comes first: the log directory and many switches depend on it.
    flversion::SetEditionId(10);
    InitLoggers(L"G");
    FL_LOG(LogLevelInfo, L"main: Ferrolink version " +
                             flversion::GetVersionWithEditionCode(flversion::GetProgramBuildVersion()));

    // The start-up header heads the log each time the network starts; until the network exists, the
    // program's start stands for it. The machine identifier is not known here yet.
    const auto settings =
        std::make_shared<flhelper::Settings>(L"MachineSettings", 0, flhelper::Settings::ConverterList{});
    flhelper::StartupInfo::WriteLogHeader(
        settings, [] { return std::make_pair(std::wstring(), std::wstring()); },
        flversion::GetProgramBuildVersion());

    std::printf("Ferrolink %u.%u.%u\n", FL_BUILD_VERSION_MAJOR, FL_BUILD_VERSION_MINOR,
                FL_BUILD_VERSION_BUILD);
    std::printf("The meeting client core is not yet complete; nothing more to do.\n");
    return 0;
}
