#include "Core/Management/ClientBase/RandomPassword.h"

#include <cstdint>
#include <string_view>

#include "Core/Helper/Random/RandomNumbers.h"

namespace flclientbase {
namespace {

// 0-9 digits, 10-33 lower-case letters without l and o, 34-57 upper-case letters without I and O, 58-79
// symbols.
constexpr std::wstring_view kAlphabet =
    L"0123456789abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ!#$%&()*+/<=>?@[\\]_{}~";
static_assert(kAlphabet.size() == 80);

constexpr uint32_t kFirstNonZeroDigit = 1;
constexpr uint32_t kLastDigit = 9;
constexpr uint32_t kFirstLowerCase = 10;
constexpr uint32_t kLastLowerCase = 33;
constexpr uint32_t kLastCharacter = 79;

wchar_t Draw(uint32_t first, uint32_t last) {
    return kAlphabet[flhelper::GetSecureRandomNumber(first, last)];
}

// Half digits 1-9, half lower-case letters; a coin per position decides which comes next while both are due.
std::wstring DigitsAndLetters(size_t length) {
    size_t digitsDue = length / 2;
    size_t lettersDue = length - digitsDue;
    std::wstring password;
    password.reserve(length);
    while (password.size() < length) {
        const bool odd = (flhelper::GetSecureRandomNumber(0, 0xFFFFFFFFu) & 1u) != 0;
        if (odd && digitsDue > 0) {
            password.push_back(Draw(kFirstNonZeroDigit, kLastDigit));
            --digitsDue;
        } else if (!odd && lettersDue > 0) {
            password.push_back(Draw(kFirstLowerCase, kLastLowerCase));
            --lettersDue;
        }
    }
    return password;
}

}  // namespace

std::wstring GenerateRandomPassword(int kind) {
    switch (kind) {
        case 1:
            return DigitsAndLetters(6);
        case 4:
            return DigitsAndLetters(8);
        case 2: {
            std::wstring password;
            for (int i = 0; i < 10; ++i) password.push_back(Draw(kFirstNonZeroDigit, kLastCharacter));
            return password;
        }
        default: {
            std::wstring password(1, Draw(kFirstNonZeroDigit, kLastDigit));
            for (int i = 0; i < 3; ++i) password.push_back(Draw(0, kLastDigit));
            return password;
        }
    }
}

}  // namespace flclientbase
