#include "Core/Management/ClientBase/NativeLocale.h"

#include <stdexcept>

#include "Core/Helper/Logging/Logging.h"

namespace flclientbase {

std::locale GetNativeLocale() {
    try {
        return std::locale("");
    } catch (const std::runtime_error&) {
        FL_LOG(LogLevelWarning, L"getNativeLocale: No native locale found, falling back to classic locale.");
        return std::locale::classic();
    }
}

std::wstring ToLowerWide(const std::wstring& text, const std::locale& locale) {
    const auto& ctype = std::use_facet<std::ctype<wchar_t>>(locale);
    std::wstring lower = text;
    for (wchar_t& c : lower) c = ctype.tolower(c);
    return lower;
}

}  // namespace flclientbase
