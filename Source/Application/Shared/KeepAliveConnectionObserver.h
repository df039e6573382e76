#pragma once

#include <boost/signals2/connection.hpp>
#include <functional>
#include <memory>

namespace flsettings {
class ISettings;
}

namespace flshared {

// Tells one registered callback when the client comes online. The client is online while the setting
// "Is_Logged_In" is true and "ClientIdOfSession" is greater than 0; the observer watches both settings and
// calls the callback on every change from offline to online (on the thread that wrote the setting, never
// under the observer's lock). Destroying the observer disconnects it: no callback runs once the destructor
// has returned. Any thread may call.
class KeepAliveConnectionObserver {
public:
    using Callback = std::function<void()>;

    // Results of Register.
    enum RegisterResult : int {
        // An empty callback, or the observer has no settings.
        RegisterRefused = 0,
        // Stored; the client is offline and the callback runs when it comes online.
        RegisterWaiting = 1,
        // Stored and called at once, because the client is already online.
        RegisterCalledAtOnce = 2,
        // A callback is registered already; nothing changed.
        RegisterAlreadyRegistered = 3,
    };

    // Over the process-wide settings (none while the holder is empty).
    KeepAliveConnectionObserver();
    // Over the given settings (may be empty: every registration is then refused).
    explicit KeepAliveConnectionObserver(std::shared_ptr<flsettings::ISettings> settings);
    ~KeepAliveConnectionObserver();

    KeepAliveConnectionObserver(const KeepAliveConnectionObserver&) = delete;
    KeepAliveConnectionObserver& operator=(const KeepAliveConnectionObserver&) = delete;

    // Stores the callback and, when the client is online now, calls it at once. Without `keep` the callback
    // is dropped after its first call; with it, it runs on every later coming online as well.
    RegisterResult Register(Callback callback, bool keep);
    // Removes the registration; a later Register is accepted again.
    void Unregister();

    // The client counts as online now.
    bool IsOnline() const;

private:
    struct State;

    std::shared_ptr<flsettings::ISettings> m_settings;
    std::shared_ptr<State> m_state;
    boost::signals2::scoped_connection m_loggedInConnection;
    boost::signals2::scoped_connection m_clientIdConnection;
};

}  // namespace flshared
