#pragma once

#include <boost/signals2/connection.hpp>
#include <boost/signals2/signal.hpp>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Core/Settings/UserDefaults/FLUserDefaultsResolver.h"

namespace flsettings {

// Answers whether a policy fixes a key of the user-defaults bridge, and tells observers when that may have
// changed. The key is answered by the first resolver that knows it (the same one that answers its value);
// a key no resolver knows is not enforced.
//
// Observers are called on the thread that changed the policy (possibly not the main thread), without any
// lock of this object held. Changes reach observers once observing has started (the bridge's
// registerSettingsObservers); the initial notification is delivered at once in any case.
class FLUserDefaultsEnforcedHandler : public std::enable_shared_from_this<FLUserDefaultsEnforcedHandler> {
public:
    // key, enforced now
    using Observer = std::function<void(const std::wstring& key, bool enforced)>;

    FLUserDefaultsEnforcedHandler() = default;
    ~FLUserDefaultsEnforcedHandler();

    FLUserDefaultsEnforcedHandler(const FLUserDefaultsEnforcedHandler&) = delete;
    FLUserDefaultsEnforcedHandler& operator=(const FLUserDefaultsEnforcedHandler&) = delete;

    // A policy holds a value for the key in the settings object that answers it.
    bool isEnforcedForKey(const std::wstring& key) const;

    // Calls the observer whenever the key's enforcement may have changed; with initial it is also called
    // once at once with the current state. Disconnecting the returned connection ends the observation. An
    // empty key gives an empty connection and no call.
    boost::signals2::connection observe(const std::wstring& key, Observer observer, bool initial);

    // Used by the bridge: the resolvers in the bridge's order, the start of observation and the drop of
    // everything at reset.
    void addResolver(const std::shared_ptr<FLUserDefaultsResolver>& resolver);
    void startObserving();
    void clear();

private:
    struct Observation {
        boost::signals2::signal<void(const std::wstring&, bool)> signal;
        std::vector<boost::signals2::scoped_connection> settingsConnections;
        std::vector<const FLUserDefaultsResolver*> attached;
    };

    std::shared_ptr<FLUserDefaultsResolver> resolverForKey(const std::wstring& key) const;
    // Connects the key's observation to the resolver's enforced-state signal (once); m_mutex held.
    void attachLocked(const std::wstring& key, Observation& observation,
                      const std::shared_ptr<FLUserDefaultsResolver>& resolver);
    void onEnforcedChanged(const std::wstring& key, const FLUserDefaultsResolver* source);

    mutable std::mutex m_mutex;
    FLUserDefaultsResolver::ResolverList m_resolvers;
    std::map<std::wstring, std::shared_ptr<Observation>> m_observations;
    bool m_observing = false;
};

}  // namespace flsettings
