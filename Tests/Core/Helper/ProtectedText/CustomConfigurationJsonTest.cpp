#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/ProtectedText/CustomConfigurationJson.h"
#include "Core/Helper/Std/Base64.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flcustomizable::CustomConfigurationJson;
using flstd::ByteArrayWrapper;

class CustomConfigurationJsonTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flencrypt::KeyMaterial::SetEntriesForTests(
            {{"LegacyStoredData.Key", "000102030405060708090a0b0c0d0e0f"},
             {"LegacyStoredData.KeySuffix", "a0a1a2a3a4a5a6a7a8a9aaab"},
             {"LegacyStoredData.IV", "f0f1f2f3f4f5f6f7f8f9fafbfcfdfeff"}});
    }
    void TearDown() override {
        flencrypt::KeyMaterial::ResetForTests();
        CoreRuntime::TearDown();
    }

    // The protected form of UTF-16LE bytes: encrypted (zero-filled to whole blocks) and base64-encoded.
    static std::wstring Protect(const ByteArrayWrapper& utf16) {
        const ByteArrayWrapper cipher = flhelper::EncryptByteArrayWithoutPadding(
            utf16.GetData(), static_cast<uint32_t>(utf16.GetLength()), 0);
        EXPECT_FALSE(cipher.IsEmpty());
        return flstd::Base64Encode(cipher);
    }
    static ByteArrayWrapper Utf16(const std::wstring& text, size_t zeroUnits = 0) {
        const ByteArrayWrapper bytes = flhelper::SerializeWideStringUtf16(text, false);
        ByteArrayWrapper padded(bytes.GetLength() + 2 * zeroUnits);
        std::copy(bytes.GetData(), bytes.GetData() + bytes.GetLength(), padded.GetData());
        return padded;
    }
};

TEST_F(CustomConfigurationJsonTest, DecryptsAndDropsTheZeroFill) {
    // 5 units fill a block with 3 zero units; 10 more make the explicit padding cross a block.
    EXPECT_EQ(L"Hello", CustomConfigurationJson::ParseText(Protect(Utf16(L"Hello"))));
    EXPECT_EQ(L"Hello", CustomConfigurationJson::ParseText(Protect(Utf16(L"Hello", 13))));
    EXPECT_EQ(L"exactly8", CustomConfigurationJson::ParseText(Protect(Utf16(L"exactly8"))));
    EXPECT_EQ(L"gr\u00fc\u00df \U0001F600",
              CustomConfigurationJson::ParseText(Protect(Utf16(L"gr\u00fc\u00df \U0001F600"))));
    // Zero units inside the text stay; only the trailing ones go.
    EXPECT_EQ(std::wstring(L"a\0b", 3),
              CustomConfigurationJson::ParseText(Protect(Utf16(std::wstring(L"a\0b", 3), 4))));
}

TEST_F(CustomConfigurationJsonTest, ValuesThatDoNotDecodeOrDecryptGiveEmptyText) {
    const std::wstring good = Protect(Utf16(L"secret-value"));
    ASSERT_EQ(L"secret-value", CustomConfigurationJson::ParseText(good));

    fltest::LogCapture log;
    const std::vector<std::wstring> bad = {
        L"",
        Protect(Utf16(L"", 8)),                      // nothing but zero units
        L"!!!!",                                     // not base64
        good.substr(0, good.size() - 4) + L"*A==",   // damaged in its last group
        good + L"$",                                 // text after the value
        good + L"QUJD",                              // 3 more bytes: no whole cipher block
        flstd::Base64Encode(Utf16(L"12345678abc")),  // 22 bytes: not a multiple of 16
        L"QUJD====",                                 // too much padding
    };
    for (size_t i = 0; i < bad.size(); ++i) EXPECT_EQ(L"", CustomConfigurationJson::ParseText(bad[i])) << i;

    // Spaces and line breaks inside base64 are allowed.
    std::wstring wrapped = good;
    wrapped.insert(8, L"\n ");
    EXPECT_EQ(L"secret-value", CustomConfigurationJson::ParseText(wrapped));

    // The protected text never reaches the log.
    for (const std::string& line : log.Lines()) EXPECT_EQ(std::string::npos, line.find("secret")) << line;
}

TEST_F(CustomConfigurationJsonTest, WithoutConfiguredKeyNothingDecrypts) {
    const std::wstring value = Protect(Utf16(L"text"));
    flencrypt::KeyMaterial::SetEntriesForTests({});
    EXPECT_EQ(L"", CustomConfigurationJson::ParseText(value));
}

}  // namespace
