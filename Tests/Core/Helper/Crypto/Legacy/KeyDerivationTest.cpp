#include <gtest/gtest.h>

#include <string>

#include "Core/Helper/Crypto/Legacy/KeyDerivation.h"
#include "Support/CoreRuntime.h"

namespace {

std::string Hex(const std::shared_ptr<uint8_t[]>& bytes, uint32_t length) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint32_t i = 0; i < length; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 15]);
    }
    return text;
}

using KeyDerivationTest = fltest::CoreRuntime;

// Expected values from Python's hashlib.pbkdf2_hmac('sha1', ...).
TEST_F(KeyDerivationTest, PasswordKeyIsPbkdf2OverUtf16WithASeededSalt) {
    std::shared_ptr<uint8_t[]> key;
    uint32_t length = 0;
    ASSERT_TRUE(flhelper::DeriveKeyFromPassword(L"pw", 7, key, length));
    EXPECT_EQ(32u, length);
    EXPECT_EQ("67e5a2dbca1f41ea4c1fecb5d27c62dc743e067f646fae667b296cd283d477e6", Hex(key, length));

    std::shared_ptr<uint8_t[]> again;
    uint32_t againLength = 0;
    ASSERT_TRUE(flhelper::DeriveKeyFromPassword(L"pw", 7, again, againLength));
    EXPECT_NE(key.get(), again.get());
    EXPECT_EQ(Hex(key, length), Hex(again, againLength));

    ASSERT_TRUE(flhelper::DeriveKeyFromPassword(L"pw", 8, again, againLength));
    EXPECT_NE(Hex(key, length), Hex(again, againLength));
}

TEST_F(KeyDerivationTest, ByteAndSaltFormsUseTheirLengthAndIterations) {
    std::shared_ptr<uint8_t[]> key;
    uint32_t length = 20;
    const uint8_t password[] = {1, 2};
    ASSERT_TRUE(flhelper::DeriveKeyFromBytes(password, 2, -1, key, length));
    EXPECT_EQ(20u, length);
    EXPECT_EQ("8210f2d9ba867c34bff68939c6574d928e9b3e44", Hex(key, length));

    const uint8_t secret[] = {'k', 'e', 'y'};
    const uint8_t salt[] = {'s', 'a', 'l', 't'};
    length = 16;
    ASSERT_TRUE(flhelper::DeriveKeyWithSalt(secret, 3, salt, 4, key, length, 5));
    EXPECT_EQ("692e8a841318b8a587916c4c6003dafe", Hex(key, length));
    ASSERT_TRUE(flhelper::DeriveKeyWithSalt(secret, 3, salt, 4, key, length, 0));
    EXPECT_EQ("079be1aab2daeb941ec498f11d6021fc", Hex(key, length));

    // The empty password is a valid input; a missing one is not.
    length = 0;
    EXPECT_TRUE(flhelper::DeriveKeyFromBytes(nullptr, 0, 1, key, length));
    EXPECT_EQ(32u, length);
    EXPECT_FALSE(flhelper::DeriveKeyFromBytes(nullptr, 4, 1, key, length));
}

}  // namespace
