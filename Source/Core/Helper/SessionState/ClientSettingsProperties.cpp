#include "Core/Helper/SessionState/ClientSettingsProperties.h"

#include <cstdint>

#include "Core/Helper/Settings/Settings.h"

namespace flsystem {
namespace {

namespace Names = ClientSettingsNames;
using flsettings::PropertyFlags;
namespace Flag = flsettings::PropertyFlag;

constexpr PropertyFlags kRestored = 0x40001109;
constexpr PropertyFlags kNotRestored = 0x40000109;

struct Registration {
    const wchar_t* name;
    bool isText;
    int32_t intDefault;
    PropertyFlags attributes;
};

constexpr Registration kRegistrations[] = {
    {Names::Restore_Session_Do_Notify, false, 0, kRestored},
    {Names::Restore_Session_Notify_ID, false, 0, kRestored},
    {Names::Restore_Session_Token, false, 0, kRestored},
    {Names::Restore_Session_Token_Time, true, 0, kRestored},
    {Names::Restore_Session_Own_TS_ID, false, 0, kRestored},
    {Names::Restore_Session_WinSession_Id, false, -1, kRestored},
    {Names::Restore_Session_InstantSupport_Id, false, 0, kNotRestored},
    {Names::Restore_Session_Customer_Satisfaction_Id, true, 0, kNotRestored},
    {Names::Reboot_Autostart_Set, false, 0, kRestored},
    {Names::Reboot_Desktop_Filename, true, 0, kRestored},
    {Names::Reboot_Undo_Flags, false, 0, kRestored},
    {Names::LastLogoffTime, false, 0, kNotRestored},
};

}  // namespace

void RegisterClientSettingsProperties(const PropertyRegistrar& registrar) {
    for (const Registration& entry : kRegistrations) {
        if (entry.isText) {
            registrar(entry.name, flsettings::SettingValue(std::wstring()),
                      Flag::KindString | entry.attributes);
        } else {
            registrar(entry.name, flsettings::SettingValue(entry.intDefault),
                      Flag::KindInt32 | entry.attributes);
        }
    }
}

void RegisterClientSettingsProperties(flhelper::Settings& settings) {
    RegisterClientSettingsProperties(
        [&settings](const std::wstring& name, const flsettings::SettingValue& defaultValue,
                    PropertyFlags flags) { settings.RegisterProperty(name, defaultValue, flags); });
}

}  // namespace flsystem
