#pragma once

#include <sys/types.h>

#include <optional>
#include <string>

// The start time text and the user ids and names that the start-up header and other components print.
namespace flhelper {

// The current local time in the user's current locale: "MM/dd HH:mm:ss.SSS" with shortForm set, else
// "yyyy/MM/dd HH:mm:ss.SSS". Each of the two formatters is made once, on first use, in the process's time
// zone as it is then.
std::wstring FormatCurrentTime(bool shortForm);

// The time zone of the local time that FormatCurrentTime shows: with longForm set, the zone's name in the
// current locale (its daylight-saving name while daylight-saving time is in force, else its standard
// name), a blank and the abbreviation in parentheses; with longForm clear, a blank and the abbreviation in
// parentheses only, e.g. " (UTC)".
std::wstring GetTimeZoneText(bool longForm);

// The uid of the process owner; flplatform::FLUserUtils_UnknownUID ((uid_t)-1) when the platform cannot
// tell it.
uid_t GetProcessOwnerUid();
// The uid of the console (logged-in graphical) user; flplatform::FLUserUtils_UnknownUID when there is none
// or the platform cannot tell it.
uid_t GetConsoleUidChecked();

// The account name of the uid from the user database. A uid without an entry logs "uid unknown" at 200 and
// gives "unknown".
std::wstring GetUserNameForUid(uid_t uid);

// Tests only: GetProcessOwnerUid answers this uid; none asks the platform again.
void SetProcessOwnerUidForTests(std::optional<uid_t> uid);
// Tests only: forgets the test uid and the made formatters, so the next FormatCurrentTime makes them again
// in the time zone and locale then in force.
void ResetStartupHelpersForTests();

}  // namespace flhelper
