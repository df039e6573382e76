#include "Core/Management/ClientBase/SystemQueries.h"

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Platform/System/Paths.h"
#include "Platform/System/ProcessorInfo.h"

namespace flclientbase {

int GetPlatformInfoKind() { return 2; }

std::wstring GetUserHomeFolder() {
    if (IsProcessOwnerRoot()) return L"/";
    const auto home = flplatform::Paths::HomeDirectory();
    // Without a home folder there is no answer; "/" alone would point the caller at the root folder.
    if (!home || home->empty()) return std::wstring();
    return flstd::Utf8ToWide(*home) + L"/";
}

unsigned GetPhysicalProcessorCount() { return flplatform::getNumberOfPhysicalProcessors(); }

unsigned GetMaximumProcessorFrequency() { return flplatform::getMaximumFrequencyOfProcessors(); }

}  // namespace flclientbase
