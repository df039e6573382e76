#include "Core/DataTransceiver/SettingsCorrector/RunSettingsCorrector.h"

#include "Core/Helper/Std/StringConversion.h"
#include "Core/Settings/Interface/ISettings.h"

namespace flgui {

namespace {

constexpr wchar_t LastCorrectorRun[] = L"LastCorrectorRun";
constexpr const wchar_t* CorrectedTexts[] = {L"CustomInvitationText", L"CustomInvitationTextP"};

int HexValue(wchar_t c) {
    if (c >= L'0' && c <= L'9') return c - L'0';
    if (c >= L'a' && c <= L'f') return c - L'a' + 10;
    if (c >= L'A' && c <= L'F') return c - L'A' + 10;
    return -1;
}

}  // namespace

std::wstring PercentDecoded(const std::wstring& text) {
    if (text.find(L'%') == std::wstring::npos) return text;
    // Decode on the UTF-8 form, so that escapes of multi-byte characters come together.
    const std::string utf8 = flstd::WideToUtf8(text);
    std::string decoded;
    decoded.reserve(utf8.size());
    for (size_t i = 0; i < utf8.size(); ++i) {
        if (utf8[i] != '%') {
            decoded += utf8[i];
            continue;
        }
        if (i + 2 >= utf8.size()) return text;
        const int high = HexValue(static_cast<unsigned char>(utf8[i + 1]));
        const int low = HexValue(static_cast<unsigned char>(utf8[i + 2]));
        if (high < 0 || low < 0) return text;
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    const std::wstring result = flstd::Utf8ToWideChecked(decoded, false);
    if (result.empty() && !decoded.empty()) return text;
    return result;
}

void RunSettingsCorrector(flsettings::ISettings& settings) {
    if (settings.GetInt(LastCorrectorRun) != 0) return;
    for (const wchar_t* name : CorrectedTexts) {
        const std::wstring stored = settings.GetString(name);
        const std::wstring decoded = PercentDecoded(stored);
        if (decoded != stored) settings.SetValueByLogic(name, flsettings::SettingValue(decoded));
    }
    settings.SetValueByLogic(LastCorrectorRun, flsettings::SettingValue(int32_t{1}));
}

}  // namespace flgui
