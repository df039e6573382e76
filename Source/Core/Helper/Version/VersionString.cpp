#include "Core/Helper/Version/VersionString.h"

#include <algorithm>
#include <boost/algorithm/string/classification.hpp>
#include <boost/algorithm/string/split.hpp>
#include <boost/lexical_cast/try_lexical_convert.hpp>
#include <vector>

namespace flversion {

namespace {

bool IsDecimalDigit(wchar_t c) { return c >= L'0' && c <= L'9'; }

// Reads one version number. Only plain decimal digits count: lexical conversion alone would take "-3" as a
// huge unsigned number, which would make a peer's garbage compare as a very new version.
bool ReadNumber(const std::wstring& piece, uint32_t& number) {
    if (piece.empty() || !std::all_of(piece.begin(), piece.end(), IsDecimalDigit)) {
        return false;
    }
    uint32_t value = 0;
    if (!boost::conversion::try_lexical_convert(piece, value)) {
        return false;  // out of range
    }
    number = value;
    return true;
}

}  // namespace

VersionString::VersionString(const std::wstring& text) { Parse(text); }

VersionString::VersionString(const VersionString& other) : BuildVersion(other) {
    std::lock_guard lock(other.m_textMutex);
    m_text = other.m_text;
    m_textKept = other.m_textKept;
}

VersionString& VersionString::operator=(const VersionString& other) {
    if (this != &other) {
        std::scoped_lock lock(m_textMutex, other.m_textMutex);
        BuildVersion::operator=(other);
        m_text = other.m_text;
        m_textKept = other.m_textKept;
    }
    return *this;
}

void VersionString::Parse(const std::wstring& text) {
    {
        std::lock_guard lock(m_textMutex);
        m_text = text;
        m_textKept = true;
    }

    const auto first = std::find_if(text.begin(), text.end(), IsDecimalDigit);
    if (first == text.end()) {
        return;
    }
    const auto last = std::find_if(text.rbegin(), text.rend(), IsDecimalDigit).base();
    const std::wstring numbers(first, last);

    std::vector<std::wstring> pieces;
    boost::algorithm::split(pieces, numbers, boost::algorithm::is_any_of(L"."),
                            boost::algorithm::token_compress_on);

    uint32_t* const targets[] = {&m_major, &m_minor, &m_build};
    const size_t count = std::min(pieces.size(), std::size(targets));
    for (size_t i = 0; i < count; ++i) {
        ReadNumber(pieces[i], *targets[i]);
    }
}

std::wstring VersionString::ToString() const {
    std::lock_guard lock(m_textMutex);
    if (!m_textKept) {
        m_text = Format();
        m_textKept = true;
    }
    return m_text;
}

std::wstring VersionString::Format() const {
    return std::to_wstring(m_major) + L"." + std::to_wstring(m_minor) + L"." + std::to_wstring(m_build);
}

bool VersionString::IsAtLeast(const BuildVersion& other) const {
    if (m_major != other.GetMajor()) {
        return m_major > other.GetMajor();
    }
    if (m_minor != other.GetMinor()) {
        return m_minor > other.GetMinor();
    }
    return m_build >= other.GetBuild();
}

}  // namespace flversion
