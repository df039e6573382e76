#include "Core/Helper/Notices/FormatByteSize.h"

#include <array>
#include <climits>

namespace flshared {
namespace {

constexpr std::array<const wchar_t*, 6> UnitNames = {L"None", L"Bytes", L"kB", L"MB", L"GB", L"TB"};
constexpr int BytesLevel = 1;
constexpr int LargestLevel = 5;

// remainder * scale / base without overflow: the remainder is below base, which may use all 64 bits.
uint64_t ScaledFraction(uint64_t remainder, uint64_t scale, uint64_t base) {
    __extension__ using Wide = unsigned __int128;
    return static_cast<uint64_t>(static_cast<Wide>(remainder) * scale / base);
}

void LimitSignificantDigits(std::wstring& number, int maxSignificantDigits) {
    int counted = 0;
    bool counting = false;
    for (wchar_t& character : number) {
        if (character < L'0' || character > L'9') continue;
        if (!counting && character != L'0') counting = true;
        if (!counting) continue;
        ++counted;
        if (counted > maxSignificantDigits) character = L'0';
    }
}

}  // namespace

std::wstring FormatByteSize(uint64_t value, int minimumLevel, int maxSignificantDigits, uint64_t base,
                            bool oneDecimal) {
    if (base == 0) return L"";

    std::wstring number;
    int level = BytesLevel;
    if (minimumLevel <= BytesLevel && value < base) {
        number = std::to_wstring(value);
    } else {
        while (true) {
            ++level;
            if (level >= LargestLevel) break;
            if (level >= minimumLevel && value / base < base) break;
            value /= base;
        }
        const uint64_t whole = value / base;
        const uint64_t remainder = value % base;
        if (oneDecimal) {
            number = std::to_wstring(whole) + L"." + std::to_wstring(ScaledFraction(remainder, 10, base));
        } else {
            const uint64_t hundredths = ScaledFraction(remainder, 100, base);
            number = std::to_wstring(whole) + (hundredths < 10 ? L".0" : L".") + std::to_wstring(hundredths);
        }
    }

    if (maxSignificantDigits != INT_MAX) LimitSignificantDigits(number, maxSignificantDigits);
    return number + L" " + UnitNames[static_cast<size_t>(level)];
}

}  // namespace flshared
