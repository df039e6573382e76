#include "Application/Delegate/BuildServerGuard.h"

#include <mutex>
#include <utility>

#include "Core/Helper/Launchd/LaunchdFunctions.h"
#include "Core/Helper/Logging/ROVovaduz.h"
#include "Core/Helper/SystemInformation/SystemInformation.h"
#include "Platform/Foundation/ProcessInfo.h"
#include "Platform/Foundation/UserUtils.h"

#ifndef FL_BUILD_SERVER_ACCOUNT
#define FL_BUILD_SERVER_ACCOUNT ""
#endif

namespace flapplication {

namespace {

std::mutex g_mutex;
std::optional<std::string> g_accountNameForTests;

}  // namespace

std::string BuildServerGuard::AccountName() {
    std::lock_guard lock(g_mutex);
    return g_accountNameForTests.value_or(FL_BUILD_SERVER_ACCOUNT);
}

bool BuildServerGuard::IsProcessOwnerBuildServerUser() {
    const std::string account = AccountName();
    if (account.empty()) return false;
    const auto owner = flplatform::ProcessInfo::UserNameOfUid(flplatform::getProcessOwnerUID());
    return owner && *owner == account;
}

std::optional<int> BuildServerGuard::Check() {
    if (!IsProcessOwnerBuildServerUser()) return std::nullopt;
    if (IsAgentProcess()) {
        ROVovaduz::sharedInstance().logMessage("main: build server account, unloading the GUI launch agent");
        flhelper::UnloadGuiLaunchAgent();
        return std::nullopt;
    }
    return 0;
}

void BuildServerGuard::SetAccountNameForTests(std::optional<std::string> name) {
    std::lock_guard lock(g_mutex);
    g_accountNameForTests = std::move(name);
}

}  // namespace flapplication
