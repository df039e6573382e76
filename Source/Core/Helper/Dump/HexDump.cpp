#include "Core/Helper/Dump/HexDump.h"

namespace flhelper {

namespace {

constexpr wchar_t kHexDigits[] = L"0123456789abcdef";

void AppendOffset(uint64_t offset, std::wstring& out) {
    wchar_t digits[16];
    int n = 0;
    do {
        digits[n++] = kHexDigits[offset & 0xF];
        offset >>= 4;
    } while (offset != 0);
    for (int pad = n; pad < 4; ++pad) out.push_back(L'0');
    while (n > 0) out.push_back(digits[--n]);
    out.append(L"  ");
}

}  // namespace

std::wstring FormatHexDump(const uint8_t* bytes, uint64_t count) {
    std::wstring out;
    if (bytes == nullptr || count == 0) return out;
    // Each line holds offset, 16 * 3 hex columns, 10 blanks, 16 characters and the break.
    out.reserve(static_cast<size_t>((count / 16 + 1) * 84));
    for (uint64_t i = 0; i < count; ++i) {
        const uint64_t column = i % 16;
        if (column == 0) AppendOffset(i, out);
        out.push_back(kHexDigits[bytes[i] >> 4]);
        out.push_back(kHexDigits[bytes[i] & 0xF]);
        out.push_back(L' ');
        if (column == 15 || i == count - 1) {
            out.append(static_cast<size_t>(3 * (15 - column)) + 10, L' ');
            for (uint64_t k = i - column; k <= i; ++k) {
                const uint8_t b = bytes[k];
                out.push_back(b < 0x20 || b >= 0x80 ? L'.' : static_cast<wchar_t>(b));
            }
            out.push_back(L'\n');
        }
    }
    return out;
}

}  // namespace flhelper
