#include "Core/Management/MacHelpers/PlatformValues.h"

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Management/MacHelpers/FLUserDefaultsDomains.h"
#include "Platform/Process/Workspace.h"
#include "Platform/System/UserFolders.h"

namespace flmachelpers {

int GetPlatformTypeId() { return 2; }

std::wstring GetTemporaryDirectory() { return L"/tmp/"; }

uint64_t GetAvailableMemorySize() { return 2149580800ull; }

std::wstring GetUserDesktopFolder() {
    return flstd::Utf8ToWide(flplatform::UserFolders::DesktopDirectory());
}

std::wstring GetEmptyPlatformWideText() { return {}; }

std::string GetEmptyPlatformText() { return {}; }

void OpenPathInWorkspace(const std::wstring& path) {
    flplatform::Workspace::OpenPath(flstd::WideToUtf8(path));
}

void OpenParentFolderInWorkspace(const std::wstring& path) {
    flplatform::Workspace::OpenParentFolder(flstd::WideToUtf8(path));
}

void ReplaceDefaultsFromDomain(const std::optional<std::string>& folder, const std::string& domainName,
                               const std::string& target) {
    FLUserDefaultsDomains::replaceDefaultsInDomain(target, folder, domainName);
}

}  // namespace flmachelpers
