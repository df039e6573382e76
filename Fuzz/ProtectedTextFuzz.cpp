// Protected texts of the custom configuration's JSON (base64 of the UTF-16LE text under the stored-data
// cipher), decoded with test key material. The first byte picks the input form:
//   even  the rest is the value itself (one character per byte): anything but strict base64 of whole cipher
//         blocks gives the empty text, and no answer ends in a zero unit;
//   odd   the rest is the plaintext: it is encrypted and encoded as the writers do, and the decoded text is
//         the plaintext's text without its trailing zero units.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/ProtectedText/CustomConfigurationJson.h"
#include "Core/Helper/Std/Base64.h"
#include "FuzzInput.h"
#include "ProtectedTextKeys.h"

namespace {

std::wstring WithoutTrailingZeros(std::wstring text) {
    const size_t end = text.find_last_not_of(L'\0');
    text.erase(end == std::wstring::npos ? 0 : end + 1);
    return text;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* /*argc*/, char*** /*argv*/) {
    flfuzz::InstallProtectedTextKeyMaterial();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const bool fromPlaintext = input.TakeBool();
    if (!fromPlaintext) {
        const std::wstring text =
            flcustomizable::CustomConfigurationJson::ParseText(input.TakeRestAsWideLatin1());
        FL_FUZZ_CHECK(text.empty() || text.back() != L'\0');
        return 0;
    }

    std::vector<uint8_t> plain = input.TakeRest();
    if (plain.empty()) return 0;
    plain.resize((plain.size() + 15) / 16 * 16, 0);
    const flstd::ByteArrayWrapper cipher =
        flhelper::EncryptByteArrayWithoutPadding(plain.data(), static_cast<uint32_t>(plain.size()), 0);
    FL_FUZZ_CHECK(cipher.GetLength() == plain.size());
    const std::wstring value = flstd::Base64Encode(cipher);
    const std::wstring expected =
        WithoutTrailingZeros(flhelper::DeserializeUtf16Buffer(plain.data(), plain.size()));
    FL_FUZZ_CHECK(flcustomizable::CustomConfigurationJson::ParseText(value) == expected);
    return 0;
}
