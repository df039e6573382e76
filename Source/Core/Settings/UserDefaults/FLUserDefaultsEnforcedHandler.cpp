#include "Core/Settings/UserDefaults/FLUserDefaultsEnforcedHandler.h"

#include <algorithm>
#include <utility>

namespace flsettings {

FLUserDefaultsEnforcedHandler::~FLUserDefaultsEnforcedHandler() { clear(); }

std::shared_ptr<FLUserDefaultsResolver> FLUserDefaultsEnforcedHandler::resolverForKey(
    const std::wstring& key) const {
    std::lock_guard lock(m_mutex);
    return FLUserDefaultsResolver::resolverForKey(m_resolvers, key);
}

bool FLUserDefaultsEnforcedHandler::isEnforcedForKey(const std::wstring& key) const {
    const auto resolver = resolverForKey(key);
    return resolver && resolver->settings()->IsEnforced(key);
}

boost::signals2::connection FLUserDefaultsEnforcedHandler::observe(const std::wstring& key, Observer observer,
                                                                   bool initial) {
    if (key.empty() || !observer) return {};
    boost::signals2::connection connection;
    {
        std::lock_guard lock(m_mutex);
        auto& observation = m_observations[key];
        if (!observation) observation = std::make_shared<Observation>();
        if (m_observing) {
            for (const auto& resolver : m_resolvers) attachLocked(key, *observation, resolver);
        }
        connection = observation->signal.connect(observer);
    }
    if (initial) observer(key, isEnforcedForKey(key));
    return connection;
}

void FLUserDefaultsEnforcedHandler::addResolver(const std::shared_ptr<FLUserDefaultsResolver>& resolver) {
    if (!resolver) return;
    std::lock_guard lock(m_mutex);
    m_resolvers.push_back(resolver);
    if (!m_observing) return;
    for (auto& [key, observation] : m_observations) attachLocked(key, *observation, resolver);
}

void FLUserDefaultsEnforcedHandler::startObserving() {
    std::lock_guard lock(m_mutex);
    m_observing = true;
    for (auto& [key, observation] : m_observations) {
        for (const auto& resolver : m_resolvers) attachLocked(key, *observation, resolver);
    }
}

void FLUserDefaultsEnforcedHandler::clear() {
    std::map<std::wstring, std::shared_ptr<Observation>> observations;
    FLUserDefaultsResolver::ResolverList resolvers;
    {
        std::lock_guard lock(m_mutex);
        observations.swap(m_observations);
        resolvers.swap(m_resolvers);
        m_observing = false;
    }
    // Disconnected outside the lock: a slot running on another thread may be waiting for it.
    for (auto& [key, observation] : observations) {
        observation->settingsConnections.clear();
        observation->signal.disconnect_all_slots();
    }
}

void FLUserDefaultsEnforcedHandler::attachLocked(const std::wstring& key, Observation& observation,
                                                 const std::shared_ptr<FLUserDefaultsResolver>& resolver) {
    if (!resolver || !resolver->settings()) return;
    const FLUserDefaultsResolver* source = resolver.get();
    if (std::find(observation.attached.begin(), observation.attached.end(), source) !=
        observation.attached.end()) {
        return;
    }
    observation.attached.push_back(source);
    std::weak_ptr<FLUserDefaultsEnforcedHandler> weakSelf = weak_from_this();
    observation.settingsConnections.emplace_back(resolver->settings()->ConnectEnforcedChanged(
        key,
        [weakSelf, source](const std::wstring& name, bool) {
            if (const auto self = weakSelf.lock()) self->onEnforcedChanged(name, source);
        },
        false));
}

void FLUserDefaultsEnforcedHandler::onEnforcedChanged(const std::wstring& key,
                                                      const FLUserDefaultsResolver* source) {
    std::shared_ptr<Observation> observation;
    std::shared_ptr<FLUserDefaultsResolver> answering;
    {
        std::lock_guard lock(m_mutex);
        const auto found = m_observations.find(key);
        if (found == m_observations.end()) return;
        observation = found->second;
        answering = FLUserDefaultsResolver::resolverForKey(m_resolvers, key);
    }
    // Only the settings object that answers the key decides its state.
    if (answering.get() != source) return;
    observation->signal(key, answering->settings()->IsEnforced(key));
}

}  // namespace flsettings
