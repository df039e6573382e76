#include "Platform/Power/SystemPowerManagement.h"

#include <mutex>

#include "Platform/Threads/MutexLock.h"

namespace flplatform {
namespace {

std::mutex g_globalMutex;
std::shared_ptr<IPowerManagement> g_global;

}  // namespace

std::optional<uint64_t> SystemPowerManagement::BeginActivity(uint64_t /*options*/,
                                                             const std::string& /*reason*/) {
    MutexLock lock(m_mutex);
    return ++m_lastToken;
}

void SystemPowerManagement::EndActivity(uint64_t /*token*/) {}

bool SystemPowerManagement::DeclareUserActivity(const std::string& /*name*/, UserActivityKind /*kind*/,
                                                uint32_t& /*assertionId*/) {
    return false;
}

IPowerManagement& SystemPowerManagement::Global() {
    std::lock_guard<std::mutex> lock(g_globalMutex);
    if (!g_global) g_global = std::make_shared<SystemPowerManagement>();
    return *g_global;
}

void SystemPowerManagement::SetGlobalForTests(std::shared_ptr<IPowerManagement> powerManagement) {
    std::lock_guard<std::mutex> lock(g_globalMutex);
    g_global = std::move(powerManagement);
}

}  // namespace flplatform
