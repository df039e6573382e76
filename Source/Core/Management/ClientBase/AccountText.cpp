#include "Core/Management/ClientBase/AccountText.h"

#include <algorithm>
#include <cwctype>

#include "Core/Helper/Std/NumberConversion.h"

namespace flclientbase {
namespace {

constexpr wchar_t kNoBreakSpace = L'\u00A0';

bool IsBlank(wchar_t c) { return c == L' ' || c == L'\t' || c == kNoBreakSpace; }

bool IsWhiteSpace(wchar_t c) { return c == kNoBreakSpace || std::iswspace(static_cast<wint_t>(c)) != 0; }

std::wstring Trim(const std::wstring& text) {
    size_t begin = 0;
    size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin])) ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

std::wstring ExtractIdText(const std::wstring& text) {
    std::wstring id = text;
    const size_t close = text.rfind(L')');
    if (close != std::wstring::npos && close > 0) {
        const size_t open = text.rfind(L'(', close - 1);
        if (open != std::wstring::npos) id = text.substr(open + 1, close - open - 1);
    }
    id = Trim(id);
    id.erase(std::remove_if(id.begin(), id.end(), IsBlank), id.end());
    return id;
}

uint32_t ParseIdNumber(const std::wstring& text) {
    std::wstring id = ExtractIdText(text);
    id.erase(std::remove(id.begin(), id.end(), L' '), id.end());
    // IDs use the whole unsigned range, so the unsigned parser; the "no number" answer is the same.
    return flstd::ParseUIntOr(id, 0xFFFFFFFFu);
}

std::wstring GetUserNamePart(const std::wstring& account) {
    const size_t backslash = account.find(L'\\');
    if (backslash != std::wstring::npos) return account.substr(backslash + 1);
    const size_t at = account.find(L'@');
    if (at != std::wstring::npos) return account.substr(0, at);
    return account;
}

std::wstring GetDomainPart(const std::wstring& account) {
    const size_t backslash = account.find(L'\\');
    if (backslash != std::wstring::npos) return account.substr(0, backslash);
    const size_t at = account.find(L'@');
    if (at != std::wstring::npos) return account.substr(at + 1);
    return std::wstring();
}

}  // namespace flclientbase
