#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Std/Base64.h"

namespace {

std::vector<uint8_t> BytesOf(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

std::string NarrowOf(const std::wstring& s) { return std::string(s.begin(), s.end()); }

struct Vector {
    std::string plain;
    std::wstring encoded;
};

class Base64VectorTest : public ::testing::TestWithParam<Vector> {};

TEST_P(Base64VectorTest, EncodesAndDecodesBack) {
    const Vector& v = GetParam();
    const std::vector<uint8_t> bytes = BytesOf(v.plain);
    EXPECT_EQ(flstd::Base64Encode(bytes.data(), bytes.size()), v.encoded);
    EXPECT_EQ(flstd::Base64Encode(flstd::ByteArrayWrapper(bytes.data(), bytes.size())), v.encoded);
    EXPECT_EQ(flstd::Base64Decode(v.encoded), bytes);
    EXPECT_EQ(flstd::Base64Decode(NarrowOf(v.encoded)), bytes);
}

INSTANTIATE_TEST_SUITE_P(Rfc4648, Base64VectorTest,
                         ::testing::Values(Vector{"", L""}, Vector{"f", L"Zg=="}, Vector{"fo", L"Zm8="},
                                           Vector{"foo", L"Zm9v"}, Vector{"foob", L"Zm9vYg=="},
                                           Vector{"fooba", L"Zm9vYmE="}, Vector{"foobar", L"Zm9vYmFy"}),
                         [](const ::testing::TestParamInfo<Vector>& info) {
                             return info.param.plain.empty() ? std::string("Empty") : info.param.plain;
                         });

TEST(Base64Test, AllByteValuesRoundTrip) {
    std::vector<uint8_t> bytes(256 * 3 + 1);
    for (size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<uint8_t>(i * 7);
    }
    const std::wstring encoded = flstd::Base64Encode(bytes.data(), bytes.size());
    EXPECT_EQ(encoded.size(), (bytes.size() + 2) / 3 * 4);
    EXPECT_EQ(flstd::Base64Decode(encoded), bytes);
    // The alphabet's two last characters appear and decode.
    EXPECT_EQ(flstd::Base64Encode(std::vector<uint8_t>{0xFB, 0xFF}.data(), 2), L"+/8=");
    EXPECT_EQ(flstd::Base64Decode(std::wstring(L"+/8=")), (std::vector<uint8_t>{0xFB, 0xFF}));
}

// Inputs that are not plain Base64, and the bytes both decoders must give for them.
struct DecodeCase {
    const char* name;
    std::string text;
    std::string bytes;
};

class Base64DecodeTest : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Base64DecodeTest, WideAndNarrowFormsGiveTheSameBytes) {
    const DecodeCase& c = GetParam();
    const std::wstring wide(c.text.begin(), c.text.end());
    EXPECT_EQ(flstd::Base64Decode(wide), BytesOf(c.bytes));
    EXPECT_EQ(flstd::Base64Decode(c.text), BytesOf(c.bytes));
}

INSTANTIATE_TEST_SUITE_P(Cases, Base64DecodeTest,
                         ::testing::Values(DecodeCase{"WhiteSpaceSkipped", "Zm 9v\n", "foo"},
                                           DecodeCase{"AllWhiteSpaceKinds", " \tZm\r\n9v\f\v", "foo"},
                                           DecodeCase{"StopsAtFirstPadding", "Zm8=Zm9v", "fo"},
                                           DecodeCase{"EndsAtCharacterOutsideAlphabet", "Zm*9v", "f"},
                                           DecodeCase{"UrlSafeCharactersAreOutside", "Zm9v-_", "foo"},
                                           DecodeCase{"MissingPadding", "Zm9vYg", "foob"},
                                           DecodeCase{"SingleTrailingCharacterCarriesNoByte", "Zm9vY", "foo"},
                                           DecodeCase{"OnlyPadding", "====", ""},
                                           DecodeCase{"OnlyWhiteSpace", " \n", ""},
                                           DecodeCase{"HighByteEnds", "Zm9v\xC3\xA9Zm9v", "foo"}),
                         [](const ::testing::TestParamInfo<DecodeCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Base64Test, WideCharactersBeyondAsciiEndTheData) {
    // Characters whose low byte is in the alphabet must not be taken for it.
    std::wstring text = L"Zm9v";
    text.push_back(static_cast<wchar_t>(0x0100 + L'Z'));
    text += L"m9v";
    EXPECT_EQ(flstd::Base64Decode(text), BytesOf("foo"));
    text = L"Zm9v";
    text.push_back(static_cast<wchar_t>(-1));
    EXPECT_EQ(flstd::Base64Decode(text), BytesOf("foo"));
}

TEST(Base64Test, DecodedSizeNeverExceedsThreeQuartersOfTheInput) {
    for (const std::string text : {"Z", "Zm", "Zm9", "Zm9v", "Zm9vY", "Zm9vYm", "Zm9vYmF", "Zm9vYmFy"}) {
        const std::vector<uint8_t> out = flstd::Base64Decode(text);
        EXPECT_LE(out.size(), text.size() * 3 / 4) << text;
        EXPECT_LE(out.capacity(), text.size() * 3 / 4) << text;
    }
}

}  // namespace
