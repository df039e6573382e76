#include "Core/Session/MeetingSession/FLUISessionManager.h"

#include <utility>

namespace flapplication {

namespace {

FLUISessionManager::Creator& Installed() {
    static FLUISessionManager::Creator creator;
    return creator;
}

std::shared_ptr<FLUISessionFactory> Find(
    const std::map<int64_t, std::shared_ptr<FLUISessionFactory>>& factories, int64_t type) {
    const auto found = factories.find(type);
    return found == factories.end() ? nullptr : found->second;
}

}  // namespace

FLUISessionManager::FLUISessionManager(flstd::nn<std::shared_ptr<SessionManager>> sessionManager)
    : m_sessionManager(std::move(sessionManager).as_nullable()) {}

FLUISessionManager::~FLUISessionManager() = default;

std::shared_ptr<FLUISessionManager> FLUISessionManager::initWithSessionManager(
    flstd::nn<std::shared_ptr<SessionManager>> sessionManager) {
    if (Installed()) return Installed()(std::move(sessionManager));
    return std::make_shared<FLUISessionManager>(std::move(sessionManager));
}

void FLUISessionManager::SetCreator(Creator creator) { Installed() = std::move(creator); }

void FLUISessionManager::addClientUISessionFactory(std::shared_ptr<FLUISessionFactory> factory) {
    if (!factory) return;
    const auto type = factory->uiSessionFactoryType();
    std::lock_guard lock(m_mutex);
    m_clientFactories[type] = std::move(factory);
}

void FLUISessionManager::addServerUISessionFactory(std::shared_ptr<FLUISessionFactory> factory) {
    if (!factory) return;
    const auto type = factory->uiSessionFactoryType();
    std::lock_guard lock(m_mutex);
    m_serverFactories[type] = std::move(factory);
}

void FLUISessionManager::leaveAllClientSessions() {}

void FLUISessionManager::leaveAllServerSessions() {}

std::shared_ptr<FLUISessionFactory> FLUISessionManager::clientUISessionFactory(int64_t type) const {
    std::lock_guard lock(m_mutex);
    return Find(m_clientFactories, type);
}

std::shared_ptr<FLUISessionFactory> FLUISessionManager::serverUISessionFactory(int64_t type) const {
    std::lock_guard lock(m_mutex);
    return Find(m_serverFactories, type);
}

}  // namespace flapplication
