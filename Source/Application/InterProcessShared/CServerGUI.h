#pragma once

#include <cstdint>
#include <memory>

namespace flshared {
class UserSettings;
}

namespace flgui {

// The user-interface process's object for the served side of sessions, as far as the settings need it
// today: the password-strength operation. The process-wide object lives in a holder that the desktop
// application fills at start and clears at shutdown; callers take a copy and do nothing while it is empty.
class CServerGUI {
public:
    // Over the user settings, held weakly: the object does not keep the settings alive.
    static std::shared_ptr<CServerGUI> Create(const std::shared_ptr<flshared::UserSettings>& userSettings);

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
};

}  // namespace flgui
