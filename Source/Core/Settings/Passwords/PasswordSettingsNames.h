#pragma once

#include "Core/Settings/Properties/PropertyFlags.h"

// The settings the password handlers read and write, with the flag words their owners register them with.
// Plain wide-character arrays, so each converts to the std::wstring the settings interface takes.
namespace flclientbase::PasswordSettingsNames {

// The session (dynamic) password's strength: the kind handed to the password generator; 3 means "no
// session password".
inline constexpr wchar_t Security_PasswordStrength[] = L"Security_PasswordStrength";

// The permanent password: its serialised record (verifier, salt) and its set date ("YYYY-MM-DDTHH:MM:SS").
inline constexpr wchar_t PermanentPassword[] = L"PermanentPassword";
inline constexpr wchar_t PermanentPasswordDate[] = L"PermanentPasswordDate";

// The managed passwords: the keys, the serialised records and the set dates. The three lists go position
// by position: the key at index i owns the record and the date at index i.
inline constexpr wchar_t MultiPwdMgmtIDs[] = L"MultiPwdMgmtIDs";
inline constexpr wchar_t MultiPwdMgmtPwdData[] = L"MultiPwdMgmtPwdData";
inline constexpr wchar_t MultiPwdMgmtPwdDataDate[] = L"MultiPwdMgmtPwdDataDate";

// The session password as the user interface shows it, and its record. Both are secrets of this
// installation, kept encrypted in the preference files.
inline constexpr wchar_t DynamicPasswordText[] = L"DynamicPasswordText";
inline constexpr wchar_t DynamicPasswordData[] = L"DynamicPasswordData";

// The serialised record of the password configured for the customised support edition.
inline constexpr wchar_t VXRPasswordData[] = L"VXRPasswordData";

// The SRP identifier under which this installation's verifiers are made: a random UUID text created once,
// a machine setting.
inline constexpr wchar_t OwnSRPIdentifier[] = L"OwnSRPIdentifier";

// The stored PBKDF2 hash of the options password (empty: no options password).
inline constexpr wchar_t OptionsPasswordHash[] = L"OptionsPasswordHash";

// Flag words for the registrations.
inline constexpr flsettings::PropertyFlags DynamicPasswordTextFlags =
    flsettings::PropertyFlag::KindString | flsettings::PropertyFlag::StoredEncrypted;
inline constexpr flsettings::PropertyFlags DynamicPasswordDataFlags =
    flsettings::PropertyFlag::KindByteArray | flsettings::PropertyFlag::StoredEncrypted;
inline constexpr flsettings::PropertyFlags OwnSRPIdentifierFlags = flsettings::PropertyFlag::KindString;

}  // namespace flclientbase::PasswordSettingsNames
