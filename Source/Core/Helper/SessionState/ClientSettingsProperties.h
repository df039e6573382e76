#pragma once

#include <functional>
#include <string>

#include "Core/Settings/Properties/PropertyFlags.h"
#include "Core/Settings/SettingValue/SettingValue.h"

namespace flhelper {
class Settings;
}

namespace flsystem {

// The client settings with which a session is restored after the user session or the computer restarts.
namespace ClientSettingsNames {

inline constexpr wchar_t Restore_Session_Do_Notify[] = L"Restore_Session_Do_Notify";
inline constexpr wchar_t Restore_Session_Notify_ID[] = L"Restore_Session_Notify_ID";
inline constexpr wchar_t Restore_Session_Token[] = L"Restore_Session_Token";
inline constexpr wchar_t Restore_Session_Token_Time[] = L"Restore_Session_Token_Time";
inline constexpr wchar_t Restore_Session_Own_TS_ID[] = L"Restore_Session_Own_TS_ID";
inline constexpr wchar_t Restore_Session_WinSession_Id[] = L"Restore_Session_WinSession_Id";
inline constexpr wchar_t Restore_Session_InstantSupport_Id[] = L"Restore_Session_InstantSupport_Id";
inline constexpr wchar_t Restore_Session_Customer_Satisfaction_Id[] =
    L"Restore_Session_Customer_Satisfaction_Id";
inline constexpr wchar_t Reboot_Autostart_Set[] = L"Reboot_Autostart_Set";
inline constexpr wchar_t Reboot_Desktop_Filename[] = L"Reboot_Desktop_Filename";
inline constexpr wchar_t Reboot_Undo_Flags[] = L"Reboot_Undo_Flags";
inline constexpr wchar_t LastLogoffTime[] = L"LastLogoffTime";

}  // namespace ClientSettingsNames

// Takes one property registration: name, default value, flag word.
using PropertyRegistrar = std::function<void(
    const std::wstring& name, const flsettings::SettingValue& defaultValue, flsettings::PropertyFlags flags)>;

// Registers the twelve restore-session settings, in this order: Restore_Session_Do_Notify,
// Restore_Session_Notify_ID, Restore_Session_Token, Restore_Session_Token_Time (text),
// Restore_Session_Own_TS_ID, Restore_Session_WinSession_Id (default -1), Restore_Session_InstantSupport_Id,
// Restore_Session_Customer_Satisfaction_Id (text), Reboot_Autostart_Set, Reboot_Desktop_Filename (text),
// Reboot_Undo_Flags, LastLogoffTime. The others are ints with default 0, texts default to empty. Attribute
// bits 0x40001109, for InstantSupport_Id, Customer_Satisfaction_Id and LastLogoffTime 0x40000109.
void RegisterClientSettingsProperties(flhelper::Settings& settings);
// The same registrations handed to any registrar.
void RegisterClientSettingsProperties(const PropertyRegistrar& registrar);

}  // namespace flsystem
