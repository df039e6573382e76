#include "Platform/Process/PackageInstaller.h"

#include <mutex>

namespace flplatform {
namespace {

std::mutex g_mutex;
PackageInstaller::Hook g_hook;

}  // namespace

bool PackageInstaller::StartInstaller(const std::string& packagePath) {
    Hook hook;
    {
        std::lock_guard<std::mutex> lock(g_mutex);
        hook = g_hook;
    }
    if (hook) return hook(packagePath);
    // No package installer exists here; packages are installed by the distribution's tools.
    return false;
}

void PackageInstaller::SetHookForTests(Hook hook) {
    std::lock_guard<std::mutex> lock(g_mutex);
    g_hook = std::move(hook);
}

void PackageInstaller::ResetForTests() { SetHookForTests(nullptr); }

}  // namespace flplatform
