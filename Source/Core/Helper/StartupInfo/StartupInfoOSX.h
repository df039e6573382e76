#pragma once

#include <memory>
#include <string>

#include "Core/Helper/StartupInfo/StartupInfo.h"

namespace flhelper {

// The start-up information of this platform: adds the "WebKit:", "AppPath:" and "UID:" lines.
class StartupInfoOSX : public StartupInfo {
public:
    StartupInfoOSX(std::shared_ptr<flsettings::ISettings> settings, MachineIdProvider machineIdProvider,
                   std::wstring logLevelText, const flversion::BuildVersion& buildVersion);
    ~StartupInfoOSX() override;

    // The path of the running program (the executable the process runs), "" when the system cannot tell.
    static std::wstring ApplicationPath();

protected:
    void AddPlatformLines(Lines& lines) const override;
};

}  // namespace flhelper
