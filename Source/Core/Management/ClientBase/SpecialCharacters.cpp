#include "Core/Management/ClientBase/SpecialCharacters.h"

#include <algorithm>
#include <string_view>

namespace flclientbase {
namespace {

void ReplaceAll(std::wstring& text, std::wstring_view from, std::wstring_view to) {
    size_t position = 0;
    while ((position = text.find(from, position)) != std::wstring::npos) {
        text.replace(position, from.size(), to);
        position += to.size();
    }
}

}  // namespace

const std::wstring& LeftToRightEmbedding() {
    static const std::wstring text(1, L'\u202A');
    return text;
}
const std::wstring& RightToLeftEmbedding() {
    static const std::wstring text(1, L'\u202B');
    return text;
}
const std::wstring& PopDirectionalFormatting() {
    static const std::wstring text(1, L'\u202C');
    return text;
}
const std::wstring& LeftToRightOverride() {
    static const std::wstring text(1, L'\u202D');
    return text;
}
const std::wstring& RightToLeftOverride() {
    static const std::wstring text(1, L'\u202E');
    return text;
}
const std::wstring& NationalDigitShapes() {
    static const std::wstring text(1, L'\u206E');
    return text;
}
const std::wstring& NominalDigitShapes() {
    static const std::wstring text(1, L'\u206F');
    return text;
}
const std::wstring& NoBreakSpace() {
    static const std::wstring text(1, L'\u00A0');
    return text;
}
const std::wstring& LeftToRightMark() {
    static const std::wstring text(1, L'\u200E');
    return text;
}
const std::wstring& RightToLeftMark() {
    static const std::wstring text(1, L'\u200F');
    return text;
}

void StripBidiControlCharacters(std::wstring& text) {
    std::replace(text.begin(), text.end(), NoBreakSpace()[0], L' ');
    const auto isControl = [](wchar_t c) {
        return (c >= L'\u202A' && c <= L'\u202E') || c == L'\u206E' || c == L'\u206F';
    };
    text.erase(std::remove_if(text.begin(), text.end(), isControl), text.end());
}

void DecodeLineBreakEscapes(std::wstring& text) {
    ReplaceAll(text, L"%0D", L"\r\n");
    ReplaceAll(text, L"%0A", L"");
}

}  // namespace flclientbase
