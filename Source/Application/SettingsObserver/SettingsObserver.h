#pragma once

#include <boost/signals2/connection.hpp>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace flsettings {
class ISettings;
}

namespace flgui {

// Passes changes of the user-interface process's settings on to the service process: as wake-up commands,
// as the client feature state, or to the password-strength operation of the server object. Nothing is sent
// at start; a write of the value a setting already has sends nothing.
class SettingsObserver : public std::enable_shared_from_this<SettingsObserver> {
public:
    // Wake-up command ids: chat to this machine switched off, presentation autostart, administrator rights.
    static constexpr uint8_t ChatDisabledWakeupCommand = 89;
    static constexpr uint8_t PresentationAutostartWakeupCommand = 114;
    static constexpr uint8_t AdminRightsWakeupCommand = 23;

    // Connects to the watched settings (the settings are held weakly). The handlers do nothing once the
    // observer is gone.
    static std::shared_ptr<SettingsObserver> Create(const std::shared_ptr<flsettings::ISettings>& settings);

    SettingsObserver(const SettingsObserver&) = delete;
    SettingsObserver& operator=(const SettingsObserver&) = delete;
    ~SettingsObserver();

private:
    explicit SettingsObserver(const std::shared_ptr<flsettings::ISettings>& settings);
    void Connect();

    // Each handler gets the value the setting held before the write.
    void OnHideOnlineStateChanged(bool previous);
    void OnChatToThisMachineChanged(bool previous);
    void OnPasswordStrengthChanged(int32_t previous);
    void OnPresentationAutostartChanged(bool previous);
    void OnAdminRightsChanged(bool previous);

    std::vector<boost::signals2::scoped_connection> m_connections;
    std::weak_ptr<flsettings::ISettings> m_settings;
};

}  // namespace flgui
