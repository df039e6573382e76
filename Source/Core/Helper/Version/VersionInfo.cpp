#include "Core/Helper/Version/VersionInfo.h"

// The generated build information is included here only, so a reconfigure recompiles this one file.
#include "BuildInfo.h"
#include "Core/Helper/Version/Edition.h"
#include "Core/Helper/Version/VersionString.h"

namespace flversion {

std::wstring GetVersionWithEditionCode(const BuildVersion& version) {
    VersionString numbers;
    numbers.SetMajor(version.GetMajor());
    numbers.SetMinor(version.GetMinor());
    numbers.SetBuild(version.GetBuild());
    return numbers.Format() + version.GetVersionText() + L" " + GetEditionCode();
}

std::wstring GetBuildDateTime() { return FL_BUILD_DATE_TIME; }

BuildVersion GetProgramBuildVersion() {
    return BuildVersion(FL_BUILD_VERSION_MAJOR, FL_BUILD_VERSION_MINOR, FL_BUILD_VERSION_BUILD,
                        FL_BUILD_VERSION_EXTRA, FL_BUILD_SCM_HASH);
}

}  // namespace flversion
