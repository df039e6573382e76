#include "Core/Helper/Crypto/Legacy/KeyDerivation.h"

#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <exception>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace {

// The salt of the seeded forms: SHA-1 of the seed's four bytes, little-endian.
void SeedSalt(int32_t seed, uint8_t (&salt)[CryptoPP::SHA1::DIGESTSIZE]) {
    const uint32_t value = static_cast<uint32_t>(seed);
    const uint8_t bytes[4] = {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8),
                              static_cast<uint8_t>(value >> 16), static_cast<uint8_t>(value >> 24)};
    CryptoPP::SHA1().CalculateDigest(salt, bytes, sizeof(bytes));
}

}  // namespace

bool DeriveKeyFromPassword(const std::wstring& password, int32_t saltSeed, std::shared_ptr<uint8_t[]>& key,
                           uint32_t& length) {
    const std::u16string utf16 = flstd::WideToUtf16(password);
    std::vector<uint8_t> bytes;
    bytes.reserve(utf16.size() * 2);
    for (char16_t unit : utf16) {
        bytes.push_back(static_cast<uint8_t>(unit));
        bytes.push_back(static_cast<uint8_t>(unit >> 8));
    }
    const bool derived =
        DeriveKeyFromBytes(bytes.data(), static_cast<uint32_t>(bytes.size()), saltSeed, key, length);
    std::fill(bytes.begin(), bytes.end(), 0);
    return derived;
}

bool DeriveKeyFromBytes(const uint8_t* password, uint32_t passwordLength, int32_t saltSeed,
                        std::shared_ptr<uint8_t[]>& key, uint32_t& length) {
    uint8_t salt[CryptoPP::SHA1::DIGESTSIZE];
    SeedSalt(saltSeed, salt);
    return DeriveKeyWithSalt(password, passwordLength, salt, sizeof(salt), key, length, kLegacyKdfIterations);
}

bool DeriveKeyWithSalt(const uint8_t* password, uint32_t passwordLength, const uint8_t* salt,
                       uint32_t saltLength, std::shared_ptr<uint8_t[]>& key, uint32_t& length,
                       uint32_t iterations) {
    static const uint8_t kNothing = 0;
    if ((password == nullptr && passwordLength > 0) || (salt == nullptr && saltLength > 0)) return false;
    const uint32_t keyLength = length == 0 ? kLegacyKdfDefaultKeyLength : length;
    try {
        auto derived = std::make_shared<uint8_t[]>(keyLength);
        CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA1> kdf;
        kdf.DeriveKey(derived.get(), keyLength, 0, password != nullptr ? password : &kNothing, passwordLength,
                      salt != nullptr ? salt : &kNothing, saltLength,
                      iterations == 0 ? kLegacyKdfIterations : iterations);
        key = std::move(derived);
        length = keyLength;
        return true;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"DeriveKeyWithSalt", exception);
        return false;
    }
}

}  // namespace flhelper
