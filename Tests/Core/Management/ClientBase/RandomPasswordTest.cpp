#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "Core/Management/ClientBase/RandomPassword.h"

namespace {

using flclientbase::GenerateRandomPassword;

constexpr int kDraws = 2000;
const std::wstring kLowerCase = L"abcdefghijkmnpqrstuvwxyz";

bool IsNonZeroDigit(wchar_t c) { return c >= L'1' && c <= L'9'; }
bool IsLowerCase(wchar_t c) { return kLowerCase.find(c) != std::wstring::npos; }

void ExpectHalfDigitsHalfLetters(int kind, size_t length) {
    bool digitFirstSeen = false;
    bool letterFirstSeen = false;
    for (int i = 0; i < kDraws; ++i) {
        const std::wstring password = GenerateRandomPassword(kind);
        ASSERT_EQ(password.size(), length);
        const auto digits = std::count_if(password.begin(), password.end(), IsNonZeroDigit);
        const auto letters = std::count_if(password.begin(), password.end(), IsLowerCase);
        ASSERT_EQ(static_cast<size_t>(digits), length / 2);
        ASSERT_EQ(static_cast<size_t>(letters), length / 2);
        digitFirstSeen = digitFirstSeen || IsNonZeroDigit(password[0]);
        letterFirstSeen = letterFirstSeen || IsLowerCase(password[0]);
    }
    EXPECT_TRUE(digitFirstSeen);
    EXPECT_TRUE(letterFirstSeen);
}

TEST(RandomPasswordTest, KindOneIsThreeDigitsAndThreeLetters) { ExpectHalfDigitsHalfLetters(1, 6); }

TEST(RandomPasswordTest, KindFourIsFourDigitsAndFourLetters) { ExpectHalfDigitsHalfLetters(4, 8); }

TEST(RandomPasswordTest, KindTwoUsesEveryCharacterButZero) {
    const std::wstring alphabet =
        L"123456789abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ!#$%&()*+/<=>?@[\\]_{}~";
    ASSERT_EQ(alphabet.size(), 79u);
    std::set<wchar_t> seen;
    for (int i = 0; i < kDraws; ++i) {
        const std::wstring password = GenerateRandomPassword(2);
        ASSERT_EQ(password.size(), 10u);
        for (const wchar_t c : password) {
            ASSERT_NE(alphabet.find(c), std::wstring::npos) << static_cast<int>(c);
            seen.insert(c);
        }
    }
    EXPECT_EQ(seen.size(), alphabet.size());
    EXPECT_TRUE(seen.count(L'\\') && seen.count(L'!') && seen.count(L'~'));
}

TEST(RandomPasswordTest, OtherKindsAreFourDigitsNotStartingWithZero) {
    for (const int kind : {0, 3, -1}) {
        bool zeroSeen = false;
        for (int i = 0; i < kDraws; ++i) {
            const std::wstring password = GenerateRandomPassword(kind);
            ASSERT_EQ(password.size(), 4u);
            ASSERT_TRUE(IsNonZeroDigit(password[0])) << kind;
            for (const wchar_t c : password) ASSERT_TRUE(c >= L'0' && c <= L'9');
            zeroSeen = zeroSeen || password.find(L'0') != std::wstring::npos;
        }
        // The later digits do take 0.
        EXPECT_TRUE(zeroSeen) << kind;
    }
}

}  // namespace
