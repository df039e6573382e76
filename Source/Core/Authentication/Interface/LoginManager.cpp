#include "Core/Authentication/Interface/LoginManager.h"

#include <mutex>
#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flshared {
namespace {

std::mutex g_instanceMutex;
std::shared_ptr<LoginManager> g_instance;

}  // namespace

LoginManager::LoginManager() = default;

LoginManager::~LoginManager() = default;

std::shared_ptr<LoginManager> LoginManager::GetInstance() {
    std::lock_guard lock(g_instanceMutex);
    return g_instance;
}

void LoginManager::SetInstance(std::shared_ptr<LoginManager> instance) {
    std::shared_ptr<LoginManager> previous;
    {
        std::lock_guard lock(g_instanceMutex);
        previous = std::exchange(g_instance, std::move(instance));
    }
    // The previous manager may go here, outside the lock.
}

bool LoginManager::IsStopped() const {
    flplatform::MutexLock lock(m_mutex);
    return m_stopped;
}

void LoginManager::SetStopped(bool stopped) {
    flplatform::MutexLock lock(m_mutex);
    m_stopped = stopped;
}

std::shared_ptr<LoginServer> LoginManager::GetLoginServer(uint32_t sessionId) const {
    flplatform::MutexLock lock(m_mutex);
    const auto found = m_servers.find(sessionId);
    return found == m_servers.end() ? nullptr : found->second;
}

void LoginManager::SetLoginServer(uint32_t sessionId, std::shared_ptr<LoginServer> server) {
    std::shared_ptr<LoginServer> previous;
    flplatform::MutexLock lock(m_mutex);
    auto& slot = m_servers[sessionId];
    previous = std::exchange(slot, std::move(server));
    if (!slot) m_servers.erase(sessionId);
}

void LoginManager::ResetForTests() { SetInstance(nullptr); }

}  // namespace flshared
