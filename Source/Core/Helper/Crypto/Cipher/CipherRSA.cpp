#include "Core/Helper/Crypto/Cipher/CipherRSA.h"

#include <cryptopp/misc.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <algorithm>
#include <boost/format.hpp>
#include <string>
#include <utility>

#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

using OaepScheme = CryptoPP::RSAES<CryptoPP::OAEP<CryptoPP::SHA1>>;

[[noreturn]] void ThrowInvalidCiphertext(const std::string& message) {
    throw CryptoException(
        (boost::format("StoredDataCipherRSA: Invalid Ciphertext, error: \"%1%\"") % message).str(),
        CryptoError::InvalidCipherText);
}

}  // namespace

CipherRSA::CipherRSA(std::shared_ptr<ICryptoKey> key) : CipherBase(std::move(key)) {
    if (GetKey()) {
        const KeyType type = GetKey()->GetKeyType();
        if (type == KeyType::RSA || type == KeyType::Master) {
            m_rsaKey = std::dynamic_pointer_cast<const CryptoKeyRSA>(GetKey());
        }
    }
    if (!m_rsaKey || !m_rsaKey->GetPublicFunction()) {
        throw CryptoException("StoredDataCipherRSA: Non RSA key in RSA crypto", CryptoError::InternalError);
    }
}

CipherRSA::~CipherRSA() = default;

size_t CipherRSA::GetMaxPlaintextLength() const {
    const OaepScheme::Encryptor encryptor(*m_rsaKey->GetPublicFunction());
    return encryptor.FixedMaxPlaintextLength();
}

size_t CipherRSA::GetCiphertextLength() const {
    const OaepScheme::Encryptor encryptor(*m_rsaKey->GetPublicFunction());
    return encryptor.FixedCiphertextLength();
}

flstd::ByteArrayWrapper CipherRSA::Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                           const IRandomSource& randomSource) const {
    if (plaintext.IsEmpty()) {
        return {};
    }
    try {
        auto generator = randomSource.CreateGenerator();
        const OaepScheme::Encryptor encryptor(*m_rsaKey->GetPublicFunction());
        const size_t maxPiece = encryptor.FixedMaxPlaintextLength();
        const size_t blockLength = encryptor.FixedCiphertextLength();
        if (maxPiece == 0) {
            throw CryptoPP::InvalidArgument("key too short for OAEP");
        }
        const uint64_t length = plaintext.GetLength();
        const uint64_t blocks = (length + maxPiece - 1) / maxPiece;
        flstd::ByteArrayWrapper result(blocks * blockLength);
        for (uint64_t i = 0; i < blocks; ++i) {
            const uint64_t offset = i * maxPiece;
            const size_t piece = static_cast<size_t>(std::min<uint64_t>(maxPiece, length - offset));
            encryptor.Encrypt(*generator, plaintext.GetData() + offset, piece,
                              result.GetData() + i * blockLength);
        }
        return result;
    } catch (const CryptoPP::Exception& e) {
        throw CryptoException(
            (boost::format("StoredDataCipherRSA: Error Encrypting plaintext, error: \"%1%\"") % e.what())
                .str(),
            CryptoError::InternalError);
    }
}

flstd::ByteArrayWrapper CipherRSA::Decrypt(const flstd::ByteArrayWrapper& ciphertext,
                                           const IRandomSource& randomSource) const {
    const auto privateFunction = m_rsaKey->GetPrivateFunction();
    if (!m_rsaKey->IsDecryptionKey() || !privateFunction) {
        throw CryptoException("StoredDataCipherRSA: key is not decryption key!", CryptoError::InvalidKey);
    }
    if (ciphertext.IsEmpty()) {
        return {};
    }
    flstd::ByteArrayWrapper plain;
    uint64_t written = 0;
    try {
        auto generator = randomSource.CreateGenerator();
        const OaepScheme::Decryptor decryptor(*privateFunction);
        const size_t blockLength = decryptor.FixedCiphertextLength();
        const size_t maxPiece = decryptor.FixedMaxPlaintextLength();
        const uint64_t length = ciphertext.GetLength();
        if (blockLength == 0 || maxPiece == 0) {
            throw CryptoPP::InvalidArgument("key too short for OAEP");
        }
        // A short last block would be read as a number of the wrong size: refuse it outright.
        if (length % blockLength != 0) {
            ThrowInvalidCiphertext("ciphertext length is not a multiple of the block length");
        }
        const uint64_t blocks = length / blockLength;
        plain.Allocate(blocks * maxPiece);
        for (uint64_t i = 0; i < blocks; ++i) {
            const CryptoPP::DecodingResult decoded = decryptor.Decrypt(
                *generator, ciphertext.GetData() + i * blockLength, blockLength, plain.GetData() + written);
            if (!decoded.isValidCoding) {
                CryptoPP::SecureWipeBuffer(plain.GetData(), static_cast<size_t>(plain.GetLength()));
                ThrowInvalidCiphertext(decryptor.AlgorithmName() + ": invalid ciphertext");
            }
            written += decoded.messageLength;
        }
    } catch (const CryptoPP::Exception& e) {
        if (!plain.IsEmpty()) {
            CryptoPP::SecureWipeBuffer(plain.GetData(), static_cast<size_t>(plain.GetLength()));
        }
        ThrowInvalidCiphertext(e.what());
    }
    if (written == 0) {
        return {};
    }
    flstd::ByteArrayWrapper result(plain.GetData(), written);
    CryptoPP::SecureWipeBuffer(plain.GetData(), static_cast<size_t>(plain.GetLength()));
    return result;
}

}  // namespace flencrypt
