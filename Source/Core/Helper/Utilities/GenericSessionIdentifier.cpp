#include "Core/Helper/Utilities/GenericSessionIdentifier.h"

#include <algorithm>
#include <boost/algorithm/string/trim.hpp>
#include <boost/format.hpp>
#include <cwctype>

#include "Core/Helper/Std/NumberConversion.h"

namespace flhelper {

GenericSessionIdentifier::GenericSessionIdentifier(wchar_t prefix, std::wstring text)
    : GenericSessionIdentifier(prefix, std::move(text), int32_t{0}) {}

GenericSessionIdentifier::GenericSessionIdentifier(wchar_t prefix, std::wstring text, int32_t number)
    : m_text(std::move(text)), m_prefix(prefix), m_number(number), m_isText(false) {}

GenericSessionIdentifier::GenericSessionIdentifier(wchar_t prefix, std::wstring text,
                                                   const std::wstring& input)
    : GenericSessionIdentifier(prefix, std::move(text), int32_t{0}) {
    const std::wstring trimmed = boost::algorithm::trim_copy(input);
    if (trimmed == m_text) {
        m_isText = true;
        return;
    }
    if (trimmed.empty() ||
        static_cast<wchar_t>(std::towlower(static_cast<wint_t>(trimmed.front()))) != m_prefix) {
        return;
    }
    std::wstring digits = trimmed;
    digits.erase(std::remove(digits.begin(), digits.end(), L'-'), digits.end());
    m_number = flstd::ParseNumberOr(digits.substr(1), 0);
}

std::wstring GenericSessionIdentifier::ToString() const {
    if (m_isText) return m_text;
    return (boost::wformat(L"%1%%2$02d-%3$03d-%4$03d") % m_prefix % (m_number / 1000000) %
            ((m_number % 1000000) / 1000) % (m_number % 1000))
        .str();
}

}  // namespace flhelper
