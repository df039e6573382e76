#include "Application/PlatformServices/FLProcessActivityManager.h"

#include <utility>

#include "Core/Helper/MainThread/MainThreadCall.h"
#include "Core/Management/MacHelpers/FLPowerManagement.h"

namespace flapplication {
namespace {

// Runs `change` on the main thread with the session's id when the manager still exists then.
template <class Session>
void PostToManager(const std::weak_ptr<FLProcessActivityManager>& weakManager,
                   const std::shared_ptr<Session>& session,
                   void (FLProcessActivityManager::*change)(uint32_t)) {
    if (!session) return;
    flshared::MainThreadCall::Post([weakManager, session, change] {
        if (std::shared_ptr<FLProcessActivityManager> manager = weakManager.lock()) {
            ((*manager).*change)(session->GetSessionId());
        }
    });
}

}  // namespace

std::shared_ptr<FLProcessActivityManager> FLProcessActivityManager::initWithSessionManager(
    flstd::nn<std::shared_ptr<flsessionmanagement::ISessionManager>> sessionManager, IdleSleepDelay delay) {
    auto manager = std::make_shared<FLProcessActivityManager>(std::move(delay));
    std::weak_ptr<FLProcessActivityManager> weak = manager;
    using flbasesession::IIncomingSession;
    using flbasesession::IOutgoingSession;
    manager->m_connections.push_back(
        sessionManager->ConnectIncomingSessionAdded([weak](const std::shared_ptr<IIncomingSession>& session) {
            PostToManager(weak, session, &FLProcessActivityManager::sessionAdded);
        }));
    manager->m_connections.push_back(sessionManager->ConnectIncomingSessionRemoved(
        [weak](const std::shared_ptr<IIncomingSession>& session) {
            PostToManager(weak, session, &FLProcessActivityManager::sessionRemoved);
        }));
    manager->m_connections.push_back(
        sessionManager->ConnectOutgoingSessionAdded([weak](const std::shared_ptr<IOutgoingSession>& session) {
            PostToManager(weak, session, &FLProcessActivityManager::sessionAdded);
        }));
    manager->m_connections.push_back(sessionManager->ConnectOutgoingSessionRemoved(
        [weak](const std::shared_ptr<IOutgoingSession>& session) {
            PostToManager(weak, session, &FLProcessActivityManager::sessionRemoved);
        }));
    return manager;
}

FLProcessActivityManager::FLProcessActivityManager(IdleSleepDelay delay) : m_delay(std::move(delay)) {
    if (!m_delay.start)
        m_delay.start = [] { flmachelpers::FLPowerManagement::sharedInstance().startDelayingIdleSleep(); };
    if (!m_delay.stop)
        m_delay.stop = [] { flmachelpers::FLPowerManagement::sharedInstance().stopDelayingIdleSleep(); };
}

void FLProcessActivityManager::sessionAdded(uint32_t sessionId) {
    std::lock_guard lock(m_mutex);
    if (!m_activeSessions.insert(sessionId).second) return;
    if (m_activeSessions.size() == 1) m_delay.start();
}

void FLProcessActivityManager::sessionRemoved(uint32_t sessionId) {
    std::lock_guard lock(m_mutex);
    m_activeSessions.erase(sessionId);
    if (m_activeSessions.empty()) m_delay.stop();
}

std::set<uint32_t> FLProcessActivityManager::activeSessions() const {
    std::lock_guard lock(m_mutex);
    return m_activeSessions;
}

}  // namespace flapplication
