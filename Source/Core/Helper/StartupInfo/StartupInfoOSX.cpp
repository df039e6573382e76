#include "Core/Helper/StartupInfo/StartupInfoOSX.h"

#include <filesystem>
#include <system_error>

#include "Core/Helper/StartupInfo/StartupHelpers.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Foundation/FLWebKitUtils.h"

namespace flhelper {

StartupInfoOSX::StartupInfoOSX(std::shared_ptr<flsettings::ISettings> settings,
                               MachineIdProvider machineIdProvider, std::wstring logLevelText,
                               const flversion::BuildVersion& buildVersion)
    : StartupInfo(std::move(settings), std::move(machineIdProvider), std::move(logLevelText), buildVersion) {}

StartupInfoOSX::~StartupInfoOSX() = default;

std::wstring StartupInfoOSX::ApplicationPath() {
    // The program is a plain executable here, not a bundle folder: its own path names the application.
    std::error_code error;
    const std::filesystem::path path = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error) return {};
    return flstd::Utf8ToWide(path.string());
}

void StartupInfoOSX::AddPlatformLines(Lines& lines) const {
    lines.emplace_back(L"WebKit:", L"Safari=" +
                                       flstd::Utf8ToWide(flplatform::FLWebKitUtils::safariWebKitVersion()) +
                                       L" WebKit.framework=" +
                                       flstd::Utf8ToWide(flplatform::FLWebKitUtils::embeddedWebKitVersion()));
    lines.emplace_back(L"AppPath:", ApplicationPath());
    // Unsigned, so the unknown uid reads 4294967295.
    lines.emplace_back(L"UID:", std::to_wstring(static_cast<uint32_t>(GetProcessOwnerUid())));
}

}  // namespace flhelper
