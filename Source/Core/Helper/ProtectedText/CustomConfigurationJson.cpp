#include "Core/Helper/ProtectedText/CustomConfigurationJson.h"

#include <cstdint>
#include <vector>

#include "Core/Helper/Command/ElementCodecs.h"
#include "Core/Helper/Crypto/Legacy/StoredDataByteArrayCipher.h"
#include "Core/Helper/Std/Base64.h"

namespace flcustomizable {
namespace {

constexpr uint32_t kStoredDataKeySelector = 0;
constexpr size_t kCipherBlockSize = 16;

bool IsBase64Letter(wchar_t c) {
    return (c >= L'A' && c <= L'Z') || (c >= L'a' && c <= L'z') || (c >= L'0' && c <= L'9') || c == L'+' ||
           c == L'/';
}

bool IsWhiteSpace(wchar_t c) { return c == L' ' || c == L'\t' || c == L'\r' || c == L'\n'; }

// The lenient decoder stops at the first character outside the alphabet and keeps what came before; a
// protected value must be base64 as a whole, so a damaged value never decrypts to a part of its text.
bool IsStrictBase64(const std::wstring& text) {
    size_t letters = 0;
    size_t padding = 0;
    for (const wchar_t c : text) {
        if (IsWhiteSpace(c)) continue;
        if (c == L'=') {
            ++padding;
        } else if (IsBase64Letter(c) && padding == 0) {
            ++letters;
        } else {
            return false;
        }
    }
    const size_t total = letters + padding;
    return total % 4 == 0 && padding <= 2 && (padding == 0 || letters % 4 != 0);
}

}  // namespace

std::wstring CustomConfigurationJson::ParseText(const std::wstring& value) {
    if (!IsStrictBase64(value)) return {};
    const std::vector<uint8_t> cipher = flstd::Base64Decode(value);
    if (cipher.empty() || cipher.size() % kCipherBlockSize != 0 || cipher.size() > UINT32_MAX) return {};

    const flstd::ByteArrayWrapper plain = flhelper::DecryptByteArrayWithoutPadding(
        cipher.data(), static_cast<uint32_t>(cipher.size()), kStoredDataKeySelector);
    if (plain.IsEmpty()) return {};

    std::wstring text = flhelper::DeserializeUtf16Buffer(plain.GetData(), plain.GetLength());
    const size_t end = text.find_last_not_of(L'\0');
    text.erase(end == std::wstring::npos ? 0 : end + 1);
    return text;
}

}  // namespace flcustomizable
