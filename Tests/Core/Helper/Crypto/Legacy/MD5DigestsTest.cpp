#include <gtest/gtest.h>

#include <cwctype>
#include <string>

#include "Core/Helper/Crypto/Legacy/MD5Digests.h"
#include "Support/CoreRuntime.h"

namespace {

using flstd::ByteArrayWrapper;

ByteArrayWrapper Text(const std::string& text) {
    return ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::wstring HexOf(const ByteArrayWrapper& digest) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text;
    for (uint64_t i = 0; i < digest.GetLength(); ++i) {
        text.push_back(kDigits[digest.GetData()[i] >> 4]);
        text.push_back(kDigits[digest.GetData()[i] & 15]);
    }
    return text;
}

const wchar_t* const kEmptyDigest = L"D41D8CD98F00B204E9800998ECF8427E";

using MD5DigestsTest = fltest::CoreRuntime;

TEST_F(MD5DigestsTest, HexDigestsAreUpperCase) {
    EXPECT_EQ(L"900150983CD24FB0D6963F7D28E17F72", flhelper::MD5HexOfBytes(Text("abc")));
    EXPECT_EQ(kEmptyDigest, flhelper::MD5HexOfBytes(ByteArrayWrapper()));
    // "a" is hashed as its two UTF-16LE bytes 61 00 (as `printf 'a\0' | md5sum`).
    EXPECT_EQ(L"4144E195F46DE78A3623DA7364D04F11", flhelper::MD5HexOfString(L"a"));
    EXPECT_EQ(flhelper::MD5HexOfBytes(Text(std::string("a\0", 2))), flhelper::MD5HexOfString(L"a"));
    // Outside the basic plane a character is a surrogate pair.
    EXPECT_EQ(flhelper::MD5HexOfBytes(Text(std::string("\x3D\xD8\x00\xDE", 4))),
              flhelper::MD5HexOfString(L"\U0001F600"));
    const std::wstring hex = flhelper::MD5HexOfBytes(Text("anything at all"));
    ASSERT_EQ(32u, hex.size());
    for (wchar_t c : hex) EXPECT_TRUE(std::iswdigit(c) || (c >= L'A' && c <= L'F'));
}

TEST_F(MD5DigestsTest, RunningHashFeedsTextAndBytes) {
    const flhelper::MD5HashPtr hash = flhelper::CreateMD5Hash();
    EXPECT_FALSE(flhelper::MD5HashUpdateString(hash, L""));
    EXPECT_EQ(kEmptyDigest, HexOf(flhelper::MD5HashFinal(hash)));

    EXPECT_TRUE(flhelper::MD5HashUpdateString(hash, L"a"));
    const flhelper::MD5HashPtr copy = flhelper::CopyMD5Hash(hash);
    EXPECT_FALSE(flhelper::MD5HashUpdateString(hash, L""));
    EXPECT_EQ(L"4144E195F46DE78A3623DA7364D04F11", HexOf(flhelper::MD5HashFinal(hash)));
    // Final starts the hash over.
    EXPECT_EQ(kEmptyDigest, HexOf(flhelper::MD5HashFinal(hash)));

    // The copy goes on from the same state.
    const uint8_t bc[] = {'b', 0, 'c', 0};
    flhelper::MD5HashUpdate(copy, bc, 4);
    flhelper::MD5HashUpdate(copy, nullptr, 0);
    EXPECT_EQ(flhelper::MD5HexOfString(L"abc"), HexOf(flhelper::MD5HashFinal(copy)));
}

TEST_F(MD5DigestsTest, VerifyComparesLengthAndBytes) {
    const ByteArrayWrapper expected = [] {
        const flhelper::MD5HashPtr hash = flhelper::CreateMD5Hash();
        flhelper::MD5HashUpdateString(hash, L"secret");
        return flhelper::MD5HashFinal(hash);
    }();
    ASSERT_EQ(16u, expected.GetLength());

    const auto verify = [](const ByteArrayWrapper& digest) {
        const flhelper::MD5HashPtr hash = flhelper::CreateMD5Hash();
        flhelper::MD5HashUpdateString(hash, L"secret");
        return flhelper::MD5HashVerify(hash, digest);
    };
    EXPECT_TRUE(verify(expected));
    ByteArrayWrapper changed = expected.DeepCopy();
    changed.GetData()[15] ^= 1;
    EXPECT_FALSE(verify(changed));
    EXPECT_FALSE(verify(ByteArrayWrapper(expected.GetData(), 15)));
    EXPECT_FALSE(verify(ByteArrayWrapper()));
    EXPECT_FALSE(flhelper::MD5HashVerify(flhelper::MD5HashPtr(), expected));
}

}  // namespace
