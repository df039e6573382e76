#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"

#include <cryptopp/misc.h>
#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <boost/system/error_code.hpp>

#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flencrypt {
namespace {

constexpr uint64_t kMaxDerivedLength = 0xFFFFFFFFULL;

}  // namespace

CryptoKeyPassword::CryptoKeyPassword(const std::wstring& password)
    : CryptoKey(KeyType::Password, true), m_digest(kDigestSize) {
    boost::system::error_code ec;
    std::string utf8 = flstd::WideToUtf8Strict(password, ec);
    if (ec) {
        // A lenient conversion would map every such password onto one key; refuse it instead.
        throw CryptoException("CryptoKeyPassword: the password cannot be converted to UTF-8",
                              CryptoError::FormatError);
    }
    CryptoPP::SHA512().CalculateDigest(m_digest.data(), reinterpret_cast<const CryptoPP::byte*>(utf8.data()),
                                       utf8.size());
    // The password's bytes do not outlive the key's construction.
    CryptoPP::SecureWipeBuffer(utf8.data(), utf8.size());
}

CryptoKeyPassword::~CryptoKeyPassword() = default;

flstd::ByteArrayWrapper CryptoKeyPassword::ExportKey() const { return {}; }

flstd::ByteArrayWrapper CryptoKeyPassword::ExportPublicKey() const { return {}; }

size_t CryptoKeyPassword::GetKeySize() const { return 0; }

flstd::ByteArrayWrapper CryptoKeyPassword::DeriveKey(const flstd::ByteArrayWrapper& salt, uint32_t iterations,
                                                     uint64_t length) const {
    if (length == 0 || length > kMaxDerivedLength) {
        throw CryptoException("StoredDataKeyPassword:: invalid requested keylength",
                              CryptoError::InvalidCipherText);
    }
    static const CryptoPP::byte kNoSalt = 0;
    const CryptoPP::byte* saltBytes = salt.IsEmpty() ? &kNoSalt : salt.GetData();
    flstd::ByteArrayWrapper derived(length);
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA512> pbkdf2;
    pbkdf2.DeriveKey(derived.GetData(), static_cast<size_t>(length), 0, m_digest.data(), m_digest.size(),
                     saltBytes, salt.IsEmpty() ? 0 : static_cast<size_t>(salt.GetLength()),
                     iterations == 0 ? 1 : iterations, 0);
    return derived;
}

}  // namespace flencrypt
