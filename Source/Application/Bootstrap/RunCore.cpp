#include "Application/Bootstrap/RunCore.h"

#include <mutex>

#include "Application/Desktop/FLDesktopApplicationOSX.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Settings/SettingsNames.h"
#include "Core/Helper/Std/nn.h"
#include "Core/InterProcess/Base/InterProcessHolder.h"
#include "Core/InterProcess/ControlCommands/FLControlCommandIPCHandler.h"
#include "Core/Settings/Holders/SettingsHolder.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flapplication {

namespace {

std::mutex g_shutdownMutex;
bool g_shutdownDone = false;

}  // namespace

bool RunCore(FLDesktopApplicationOSX& application) {
    if (!application.Initialize()) return false;

    // Only a launch agent talks to a background service; otherwise the network core runs in this process.
    if (application.IsAgent()) {
        const bool connected = application.ConnectToService();
        application.SetConnectedToService(connected);
        // Starting without the service would leave the agent without any network.
        if (!connected) return false;
    }

    if (const auto settings = flshared::SettingsHolder::Get()) {
        SetLogState(settings->GetBool(flhelper::SettingsNames::Logging));
    }

    if (!application.Start()) return false;

    application.SetControlCommandIPCHandler(
        FLControlCommandIPCHandler::Create(flstd::nn_checked(flinterprocessbase::InterProcessHolder::Get())));
    application.InitializeStatistics(application.IsConnectedToService());
    return true;
}

void ShutdownCoreOnce(FLDesktopApplicationOSX& application) {
    {
        std::lock_guard<std::mutex> lock(g_shutdownMutex);
        if (g_shutdownDone) return;
        g_shutdownDone = true;
    }
    FL_LOG(LogLevelInfo, L"ShutDownOnce");
    application.ShutDown();
}

void ResetShutdownCoreOnceForTests() {
    std::lock_guard<std::mutex> lock(g_shutdownMutex);
    g_shutdownDone = false;
}

}  // namespace flapplication
