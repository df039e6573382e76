#include "Core/Helper/Launchd/LaunchdFunctions.h"

#include <boost/format.hpp>
#include <boost/system/error_code.hpp>
#include <mutex>

#include "Core/Helper/HelperStringArguments/HelperStringArguments.h"
#include "Core/Helper/Launchd/BundleLaunchDaemon.h"
#include "Core/Helper/Launchd/RootFileAccess.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Files/EntryTrust.h"
#include "Platform/Foundation/UserUtils.h"
#include "Platform/Process/CommandRunner.h"
#include "Platform/Process/PackageInstaller.h"
#include "Platform/Process/SystemRoot.h"

namespace flhelper {
namespace {

std::mutex g_rootMutex;
std::optional<bool> g_isRootForTests;

void Unload(const std::string& listPath, bool inAquaSession, bool wait) {
    std::vector<std::string> argv = {"launchctl", "unload"};
    if (inAquaSession) {
        argv.push_back("-S");
        argv.push_back("Aqua");
    }
    argv.push_back(flplatform::SystemRoot::Resolve(listPath));
    flplatform::CommandRunner::Execute(argv, wait);
}

// A package root may hand to the installer: not a link, owned by root, not writable by group or others.
bool IsTrustedPackage(const std::string& path) {
    return flplatform::EntryTrust::Check(path, RootFileAccess::RootUid()).IsOk();
}

}  // namespace

bool WriteLaunchDaemonPropertyLists(bool disabled, bool isHost) {
    return BundleLaunchDaemon::writeLaunchDaemonPropertyLists(disabled, isHost,
                                                              HelperStringArguments::stringArguments());
}

void UnloadGuiLaunchAgent() {
    Unload(HelperStringArguments::stringArguments().launchPListPathGUI(), true, false);
}

void UnloadDesktopLaunchAgent(bool wait) {
    Unload(HelperStringArguments::stringArguments().launchPListPathDesktop(), true, wait);
}

void UnloadServiceLaunchDaemon() {
    Unload(HelperStringArguments::stringArguments().launchPListPathService(), false, false);
}

bool InstallPackageAsRoot(const std::wstring& packagePath) {
    if (!IsLaunchdProcessOwnerRoot() || packagePath.empty()) return false;
    boost::system::error_code ec;
    const std::string path = flstd::WideToUtf8Strict(packagePath, ec);
    if (ec || path.empty()) {
        FL_LOG(300, L"InstallPackageAsRoot: package path is not valid text, not installed");
        return false;
    }
    if (!IsTrustedPackage(path)) {
        FL_LOG_FORMAT(300,
                      boost::wformat(L"InstallPackageAsRoot: package %1% is a link, not owned by root or "
                                     L"writable by others, not installed") %
                          packagePath);
        return false;
    }
    if (!flplatform::PackageInstaller::StartInstaller(path)) {
        FL_LOG_FORMAT(200,
                      boost::wformat(L"InstallPackageAsRoot: no package installer on this system, package "
                                     L"%1% not installed") %
                          packagePath);
        return false;
    }
    return true;
}

bool WriteFileAsRoot(const std::wstring& text, const std::wstring& path) {
    if (!IsLaunchdProcessOwnerRoot() || text.empty() || path.empty()) return false;
    boost::system::error_code ec;
    const std::string utf8Path = flstd::WideToUtf8Strict(path, ec);
    if (ec || !RootFileAccess::IsAllowedPath(utf8Path)) {
        FL_LOG_FORMAT(
            300,
            boost::wformat(L"WriteFileAsRoot: path %1% is not one of the product's, not written") % path);
        return false;
    }
    const std::string utf8Text = flstd::WideToUtf8Strict(text, ec);
    if (ec) {
        FL_LOG_FORMAT(300,
                      boost::wformat(L"WriteFileAsRoot: text for %1% is not valid text, not written") % path);
        return false;
    }
    return RootFileAccess::WriteRootOwnedFile(utf8Path, utf8Text);
}

bool IsLaunchdProcessOwnerRoot() {
    {
        std::lock_guard<std::mutex> lock(g_rootMutex);
        if (g_isRootForTests) return *g_isRootForTests;
    }
    return flplatform::isProcessOwnerRootUser();
}

void SetProcessOwnerRootForTests(std::optional<bool> isRoot) {
    std::lock_guard<std::mutex> lock(g_rootMutex);
    g_isRootForTests = isRoot;
}

void ResetLaunchdForTests() {
    SetProcessOwnerRootForTests(std::nullopt);
    RootFileAccess::ResetForTests();
}

}  // namespace flhelper
