#pragma once

namespace flaccount {

// The setting of the account's login flags (int, default 0).
inline constexpr wchar_t BuddyLoginFlags[] = L"BuddyLoginFlags";

}  // namespace flaccount

// Whether the account signs in on its own at start (the partner-list login). Never in the editions that run
// without an installed service (edition ids 2, 3, 5, 6, 10 and 11); otherwise when "BuddyLoginFlags" of the
// process-wide settings has one of its three lowest bits set and none of the next three (mask 0x38). False
// without settings.
bool IsBuddyLoginActive();
