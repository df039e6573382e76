#pragma once

#include <memory>
#include <string>

namespace flsettings {
class ISettings;
}

namespace flapplication {

// The settings object the access-control wrappers load from and store to: the process-wide user settings,
// unless they do not hold the key and the process-wide machine settings do (the remote-control rules of
// both sides are machine settings; the meeting rules are user settings). This is the order in which the
// user-defaults bridge resolves a key. Empty when neither is installed.
class AccessControlSettingsSource {
public:
    AccessControlSettingsSource() = delete;

    static std::shared_ptr<flsettings::ISettings> SettingsHoldingKey(const std::wstring& key);
};

}  // namespace flapplication
