#include "Application/Shared/StringCompare.h"

#include <atomic>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"
#include "Core/Management/ClientBase/NativeLocale.h"

namespace flshared {
namespace {

std::atomic<bool> g_localeLogged{false};

std::locale NativeLocaleLoggedOnce() {
    std::locale locale = flclientbase::GetNativeLocale();
    if (!g_localeLogged.exchange(true)) {
        FL_LOG(LogLevelInfo, L"StringCompare locale: " + flstd::Utf8ToWide(locale.name()));
    }
    return locale;
}

}  // namespace

StringCompare::StringCompare(int mode) : StringCompare(NativeLocaleLoggedOnce(), mode) {}

StringCompare::StringCompare(const std::locale& locale, int mode)
    : m_locale(locale), m_mode(mode), m_collate(&std::use_facet<std::collate<wchar_t>>(m_locale)) {}

bool StringCompare::operator()(const std::wstring& a, const std::wstring& b) const {
    const int result = m_collate->compare(a.data(), a.data() + a.size(), b.data(), b.data() + b.size());
    switch (m_mode) {
        case ModeLess:
            return result == -1;
        case ModeGreater:
            return result == 1;
        case ModeLessOrEqual:
            return result != 1;
        default:
            return false;
    }
}

void StringCompare::SetDefaultMode(StringCompare& comparer) { comparer.m_mode = ModeLess; }

void StringCompare::ResetLocaleLogForTests() { g_localeLogged.store(false); }

}  // namespace flshared
