#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "Core/Settings/AccessControl/AccessControl.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flsettings {
class ISettings;
}

namespace flshared {

// The meeting access control of this user as stored in the user settings: the meeting type (2 = custom)
// under "AccessControl\Meeting_AC_AccessControlType" and the custom rights 0 to 6 under seven int keys
// "AccessControl\Meeting_AC_Custom_...". Right 7 is not stored. A plain copyable value, no lock.
class MeetingAccessControlSettings : public flcommanddefs::meeting::AccessControl {
public:
    static constexpr uint8_t TypeCustom = 2;
    static constexpr size_t CustomRightCount = 7;

    // Called once per value to store.
    using Writer = std::function<void(const std::wstring& name, const flsettings::SettingValue& value)>;

    static const std::wstring& AccessControlTypeKey();
    // The names of the custom rights 0 to 6.
    static const std::array<std::wstring, CustomRightCount>& CustomRightKeys();

    // The low byte of the level is the type; the rights are the type's defaults.
    explicit MeetingAccessControlSettings(int32_t level = 0);

    // In place: the stored type; the stored custom rights when it is 2, else the type's defaults. Nothing
    // without settings.
    void ReadFromSettings(const std::shared_ptr<flsettings::ISettings>& settings);
    // A type-2 record with rights 0 to 6 from the stored custom rights (int values, a stored bool is
    // accepted, any value but 0 reads as 1); right 7 and rights without a stored value keep the default 1.
    static MeetingAccessControlSettings ReadCustomFromSettings(
        const std::shared_ptr<flsettings::ISettings>& settings);

    // Writes the type, and the custom rights when it is 2, each as an int value and only where no policy
    // enforces the key and the stored value differs.
    void WriteToSettings(const std::shared_ptr<flsettings::ISettings>& settings) const;
    void WriteCustomToSettings(const std::shared_ptr<flsettings::ISettings>& settings) const;

    // Calls the writer once with the type key and the type (int).
    void WriteAccessControlType(const Writer& writer) const;
    // Calls the writer seven times, with each custom key and a bool holding right 0 to 6.
    void WriteCustomFlags(const Writer& writer) const;

    // The eight rights, not the type.
    friend bool operator==(const MeetingAccessControlSettings& a, const MeetingAccessControlSettings& b);
    friend bool operator!=(const MeetingAccessControlSettings& a, const MeetingAccessControlSettings& b) {
        return !(a == b);
    }
};

}  // namespace flshared
