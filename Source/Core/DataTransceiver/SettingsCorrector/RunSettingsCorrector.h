#pragma once

#include <string>

namespace flsettings {
class ISettings;
}

namespace flgui {

// The one-time correction of settings that older versions stored percent-encoded: while "LastCorrectorRun"
// is 0, "CustomInvitationText" and "CustomInvitationTextP" are replaced by their decoded form where that
// changes them; then "LastCorrectorRun" is set to 1, so the correction runs once per user.
void RunSettingsCorrector(flsettings::ISettings& settings);

// The text with every "%XX" decoded as UTF-8 bytes; the text unchanged when a "%" starts no valid escape
// or the bytes are not valid UTF-8 (a correction must never lose a user's text).
std::wstring PercentDecoded(const std::wstring& text);

}  // namespace flgui
