#include "Core/Helper/Meeting/MeetingId.h"

#include <cwctype>

#include "Core/Helper/Std/NumberConversion.h"

namespace flhelper {
namespace {

constexpr size_t PaddedDigits = 8;

std::wstring Trim(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && std::iswspace(static_cast<wint_t>(text[begin]))) ++begin;
    while (end > begin && std::iswspace(static_cast<wint_t>(text[end - 1]))) --end;
    return text.substr(begin, end - begin);
}

bool IsMeetingPrefix(wchar_t c) { return c == L'm' || c == L'M'; }

// The signed decimal text of the number, padded with "0" in front to 8 characters.
std::wstring PaddedNumber(int32_t number) {
    std::wstring digits = std::to_wstring(number);
    if (digits.size() < PaddedDigits) digits.insert(0, PaddedDigits - digits.size(), L'0');
    return digits;
}

// The digits in groups of three, three and the rest, joined by the separator.
std::wstring GroupDigits(const std::wstring& digits, const std::wstring& separator) {
    return digits.substr(0, 3) + separator + digits.substr(3, 3) + separator + digits.substr(6);
}

}  // namespace

MeetingId MeetingId::NewMeeting() {
    MeetingId id;
    id.m_flag = 1;
    return id;
}

MeetingId MeetingId::Parse(const std::wstring& text) {
    MeetingId id;
    const std::wstring trimmed = Trim(text);
    if (trimmed == NewMeetingText) return NewMeeting();
    if (trimmed.empty() || !IsMeetingPrefix(trimmed.front())) return id;
    std::wstring digits;
    for (size_t i = 1; i < trimmed.size(); ++i) {
        if (trimmed[i] != L'-') digits += trimmed[i];
    }
    id.m_number = flstd::ParseNumberOr(digits, 0);
    return id;
}

bool MeetingId::IsMeetingIdText(const std::wstring& text) {
    if (text.size() <= PaddedDigits || !IsMeetingPrefix(text.front())) return false;
    size_t dashes = 0;
    size_t digits = 0;
    for (size_t i = 1; i < text.size(); ++i) {
        if (text[i] == L'-') {
            ++dashes;
        } else if (text[i] >= L'0' && text[i] <= L'9') {
            ++digits;
        } else {
            return false;
        }
    }
    return dashes < 4 && digits >= 8 && digits <= 10;
}

void MeetingId::Clear() {
    m_number = 0;
    m_flag = 0;
}

void MeetingId::Set(int32_t number) {
    m_number = number;
    m_flag = 0;
}

std::wstring MeetingId::ToString() const {
    if (GetFlag()) return NewMeetingText;
    return L"m" + GroupDigits(PaddedNumber(m_number), L"-");
}

std::wstring MeetingId::ToDisplayString() const { return GroupDigits(PaddedNumber(m_number), L" "); }

std::wstring MeetingId::ToCompactString() const { return L"m" + PaddedNumber(m_number); }

}  // namespace flhelper
