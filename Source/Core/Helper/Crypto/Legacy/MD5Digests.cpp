#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1

#include "Core/Helper/Crypto/Legacy/MD5Digests.h"

#include <cryptopp/md5.h>

#include "Core/Helper/Crypto/Hash/ConstantTimeCompare.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace {

std::string Utf16LittleEndian(const std::wstring& text) {
    const std::u16string utf16 = flstd::WideToUtf16(text);
    std::string bytes;
    bytes.reserve(utf16.size() * 2);
    for (char16_t unit : utf16) {
        bytes.push_back(static_cast<char>(unit & 0xFF));
        bytes.push_back(static_cast<char>(unit >> 8));
    }
    return bytes;
}

std::wstring UpperHex(const uint8_t* bytes, size_t length) {
    static const wchar_t kDigits[] = L"0123456789ABCDEF";
    std::wstring text;
    text.reserve(length * 2);
    for (size_t i = 0; i < length; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

std::wstring HexDigest(const uint8_t* bytes, size_t length) {
    uint8_t digest[CryptoPP::Weak::MD5::DIGESTSIZE];
    CryptoPP::Weak::MD5().CalculateDigest(digest, bytes, length);
    return UpperHex(digest, sizeof(digest));
}

}  // namespace

void MD5HashDeleter::operator()(CryptoPP::Weak1::MD5* hash) const noexcept { delete hash; }

MD5HashPtr CreateMD5Hash() { return MD5HashPtr(new CryptoPP::Weak::MD5()); }

MD5HashPtr CopyMD5Hash(const MD5HashPtr& hash) {
    if (!hash) return nullptr;
    return MD5HashPtr(new CryptoPP::Weak::MD5(*hash));
}

void MD5HashUpdate(const MD5HashPtr& hash, const uint8_t* bytes, uint64_t length) {
    if (!hash || bytes == nullptr || length == 0) return;
    hash->Update(bytes, static_cast<size_t>(length));
}

bool MD5HashUpdateString(const MD5HashPtr& hash, const std::wstring& text) {
    if (!hash || text.empty()) return false;
    const std::string bytes = Utf16LittleEndian(text);
    hash->Update(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
    return true;
}

flstd::ByteArrayWrapper MD5HashFinal(const MD5HashPtr& hash) {
    if (!hash) return {};
    flstd::ByteArrayWrapper digest(CryptoPP::Weak::MD5::DIGESTSIZE);
    hash->Final(digest.GetData());
    return digest;
}

bool MD5HashVerify(const MD5HashPtr& hash, const flstd::ByteArrayWrapper& expected) {
    if (!hash) return false;
    return flencrypt::ConstantTimeEquals(MD5HashFinal(hash), expected);
}

std::wstring MD5HexOfBytes(const flstd::ByteArrayWrapper& bytes) {
    static const uint8_t kNothing = 0;
    return HexDigest(bytes.GetData() != nullptr ? bytes.GetData() : &kNothing, bytes.GetLength());
}

std::wstring MD5HexOfString(const std::wstring& text) {
    const std::string bytes = Utf16LittleEndian(text);
    return HexDigest(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
}

}  // namespace flhelper
