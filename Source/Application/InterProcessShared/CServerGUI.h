#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>
#include <mutex>

namespace flshared {
class UserSettings;
}
namespace flapplication {
class AppSessionManager;
}
namespace flguibackend::AccountPictureCache {
class IAccountPictureCache;
}

namespace flgui {

// The user-interface process's object for the served side of sessions, as far as the settings need it
// today: the password-strength operation. The process-wide object lives in a holder that the desktop
// application fills at start and clears at shutdown; callers take a copy and do nothing while it is empty.
class CServerGUI {
public:
    // Over the user settings, held weakly: the object does not keep the settings alive.
    static std::shared_ptr<CServerGUI> Create(const std::shared_ptr<flshared::UserSettings>& userSettings);
    // The served side's handler of the user interface, over the session manager and the account-picture
    // cache (both may be empty; the served sessions are not built yet, so they are only kept) and the
    // process-wide user settings of this moment.
    static std::shared_ptr<CServerGUI> Create(
        std::shared_ptr<flapplication::AppSessionManager> sessionManager,
        std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> accountPictureCache);

    // Starts watching "Security_PasswordStrength": each new value goes to EnforcePasswordSecurity. A second
    // start does nothing; nothing is watched once the settings are gone.
    void Start();
    // Stops watching; nothing happens when not started.
    void Stop();
    bool IsStarted() const;
    // Makes sure the session password matches the password strength (renews it when `clear` is set);
    // false when the user settings are gone.
    bool EnsureSessionPassword(bool clear);

    // A new "Security_PasswordStrength" value: handed to the user settings' password-strength update (a
    // different strength is stored, the stored one renews the session password and tells the service).
    // Nothing happens once the settings are gone.
    void EnforcePasswordSecurity(int32_t strength);

    // The process-wide object: a copy (empty while none), installing one (an empty pointer removes it).
    static std::shared_ptr<CServerGUI> GetInstance();
    static void SetInstance(std::shared_ptr<CServerGUI> server);
    // Tests only: back to empty.
    static void ResetForTests();

private:
    explicit CServerGUI(std::weak_ptr<flshared::UserSettings> userSettings);

    std::weak_ptr<flshared::UserSettings> m_userSettings;
    std::shared_ptr<flapplication::AppSessionManager> m_sessionManager;
    std::shared_ptr<flguibackend::AccountPictureCache::IAccountPictureCache> m_accountPictureCache;
    mutable std::mutex m_connectionMutex;
    boost::signals2::scoped_connection m_strengthConnection;
};

}  // namespace flgui
