#include "Core/Settings/Shared/OpenUrl.h"

#include <algorithm>
#include <array>
#include <cwctype>
#include <string_view>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Platform/Process/CommandRunner.h"

namespace flshared {

namespace {

constexpr const char* OpenerProgram = "xdg-open";

std::wstring Trimmed(const std::wstring& text) {
    const auto isSpace = [](wchar_t c) { return std::iswspace(static_cast<wint_t>(c)) != 0; };
    const auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    const auto last = std::find_if_not(text.rbegin(), std::make_reverse_iterator(first), isSpace).base();
    return std::wstring(first, last);
}

// The scheme in lower case (the text before the first ':'), or empty when there is none.
std::wstring SchemeOf(const std::wstring& url) {
    const auto colon = url.find(L':');
    if (colon == std::wstring::npos) return {};
    std::wstring scheme = url.substr(0, colon);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](wchar_t c) { return static_cast<wchar_t>(std::towlower(static_cast<wint_t>(c))); });
    return scheme;
}

bool IsAllowedScheme(const std::wstring& scheme) {
    constexpr std::array<std::wstring_view, 3> allowed = {L"http", L"https", L"mailto"};
    return std::find(allowed.begin(), allowed.end(), scheme) != allowed.end();
}

bool HasControlCharacter(const std::wstring& text) {
    return std::any_of(text.begin(), text.end(),
                       [](wchar_t c) { return std::iswcntrl(static_cast<wint_t>(c)) != 0; });
}

}  // namespace

bool OpenUrl(const std::wstring& url) {
    const std::wstring address = Trimmed(url);
    const std::wstring scheme = SchemeOf(address);
    if (!IsAllowedScheme(scheme) || address.size() == scheme.size() + 1) {
        FL_LOG(LogLevelError, L"OpenUrl: refused an address that is not http, https or mailto");
        return false;
    }
    if (HasControlCharacter(address)) {
        FL_LOG(LogLevelError, L"OpenUrl: refused an address with control characters");
        return false;
    }
    const auto outcome = flplatform::CommandRunner::Start({OpenerProgram, flstd::WideToUtf8(address)});
    if (!outcome.started) {
        FL_LOG(LogLevelError, L"OpenUrl: the URL opener could not be started");
        return false;
    }
    return true;
}

}  // namespace flshared
