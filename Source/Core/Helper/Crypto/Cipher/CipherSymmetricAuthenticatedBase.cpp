#include "Core/Helper/Crypto/Cipher/CipherSymmetricAuthenticatedBase.h"

#include <cryptopp/cryptlib.h>
#include <cryptopp/files.h>
#include <cryptopp/filters.h>
#include <cryptopp/misc.h>

#include <boost/format.hpp>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "Core/Helper/Crypto/Hash/CryptoStream.h"
#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

constexpr size_t kLengthFieldSize = 4;

void WriteU32(uint8_t* at, uint32_t value) {
    for (size_t i = 0; i < kLengthFieldSize; ++i) {
        at[i] = static_cast<uint8_t>(value >> (8 * i));
    }
}

uint32_t ReadU32(const uint8_t* at) {
    uint32_t value = 0;
    for (size_t i = 0; i < kLengthFieldSize; ++i) {
        value |= static_cast<uint32_t>(at[i]) << (8 * i);
    }
    return value;
}

// A buffer of `length` bytes that is not zeroed first (the empty value for 0), for output that is written
// whole before it is read: zeroing it would cost a pass over every message.
flstd::ByteArrayWrapper NewUninitialisedBuffer(size_t length) {
    if (length == 0) return {};
    return flstd::ByteArrayWrapper::FromByteArrayTuple(
        {length, std::make_shared_for_overwrite<uint8_t[]>(length)});
}

std::string Describe(const std::string& cipherName, const char* what, const std::string& detail) {
    return (boost::format("%1%: %2%, error: \"%3%\"") % cipherName % what % detail).str();
}

}  // namespace

CipherSymmetricAuthenticatedBase::CipherSymmetricAuthenticatedBase(std::shared_ptr<ICryptoKey> key)
    : CipherBase(std::move(key)) {
    if (!GetKey() || !GetKey()->IsSymmetric()) {
        throw CryptoException("CipherSymmetricAuthenticatedBase: Non symmetric key in symmetrtic cipher",
                              CryptoError::InternalError);
    }
}

CipherSymmetricAuthenticatedBase::~CipherSymmetricAuthenticatedBase() = default;

size_t CipherSymmetricAuthenticatedBase::GetTagSize() const { return 0; }

bool CipherSymmetricAuthenticatedBase::NeedsMessageLengthFirst() const {
    return CreateEncryptionObject()->NeedsPrespecifiedDataLengths();
}

flstd::ByteArrayWrapper CipherSymmetricAuthenticatedBase::Encrypt(const flstd::ByteArrayWrapper& plaintext,
                                                                  const IRandomSource& randomSource) const {
    const size_t nonceSize = GetNonceSize();
    flstd::ByteArrayWrapper nonce;
    {
        auto generator = randomSource.CreateGenerator();
        nonce = GenerateRandomBytes(*generator, nonceSize);
    }
    flstd::ByteArrayWrapper result = EncryptWithPrefix(plaintext, nonce, kLengthFieldSize + nonceSize);
    WriteU32(result.GetData(), static_cast<uint32_t>(nonceSize));
    if (nonceSize > 0) {
        std::memcpy(result.GetData() + kLengthFieldSize, nonce.GetData(), nonceSize);
    }
    return result;
}

flstd::ByteArrayWrapper CipherSymmetricAuthenticatedBase::Decrypt(
    const flstd::ByteArrayWrapper& ciphertext, const IRandomSource& /*randomSource*/) const {
    if (ciphertext.IsEmpty()) {
        return {};
    }
    const uint64_t length = ciphertext.GetLength();
    if (length < kLengthFieldSize) {
        throw CryptoException(Describe(GetCipherName(), "Invalid Ciphertext", "Ciphertext too short"),
                              CryptoError::InvalidCipherText);
    }
    const uint8_t* in = ciphertext.GetData();
    const uint32_t nonceSize = ReadU32(in);
    if (nonceSize > length - kLengthFieldSize) {
        throw CryptoException(Describe(GetCipherName(), "Invalid Ciphertext", "Ciphertext too short"),
                              CryptoError::InvalidCipherText);
    }
    // The stored nonce length is used as it is; a length the mode refuses fails when the mode is keyed.
    const flstd::ByteArrayWrapper nonce(in + kLengthFieldSize, nonceSize);
    const uint64_t bodyOffset = kLengthFieldSize + nonceSize;
    return DecryptSpan(in + bodyOffset, length - bodyOffset, nonce);
}

flstd::ByteArrayWrapper CipherSymmetricAuthenticatedBase::EncryptSimple(
    const flstd::ByteArrayWrapper& plaintext, const flstd::ByteArrayWrapper& nonce) const {
    return EncryptWithPrefix(plaintext, nonce, 0);
}

flstd::ByteArrayWrapper CipherSymmetricAuthenticatedBase::DecryptSimple(
    const flstd::ByteArrayWrapper& ciphertextWithTag, const flstd::ByteArrayWrapper& nonce) const {
    return DecryptSpan(ciphertextWithTag.GetData(),
                       ciphertextWithTag.IsEmpty() ? 0 : ciphertextWithTag.GetLength(), nonce);
}

flstd::ByteArrayWrapper CipherSymmetricAuthenticatedBase::EncryptWithPrefix(
    const flstd::ByteArrayWrapper& plaintext, const flstd::ByteArrayWrapper& nonce,
    size_t prefixLength) const {
    const size_t length = plaintext.IsEmpty() ? 0 : static_cast<size_t>(plaintext.GetLength());
    try {
        auto cipher = SetupEncryption(nonce);
        if (cipher->NeedsPrespecifiedDataLengths()) {
            cipher->SpecifyDataLengths(0, length, 0);
        }
        const size_t tagSize = cipher->DigestSize();
        // Every byte is written: the prefix by the caller, the rest by the filter (checked below).
        flstd::ByteArrayWrapper result = NewUninitialisedBuffer(prefixLength + length + tagSize);
        auto* sink = new CryptoPP::ArraySink(result.GetData() + prefixLength, length + tagSize);
        CryptoPP::AuthenticatedEncryptionFilter filter(*cipher, sink, false, -1);
        if (length > 0) {
            filter.Put(plaintext.GetData(), length);
        }
        filter.MessageEnd();
        if (sink->TotalPutLength() != length + tagSize) {
            throw CryptoPP::Exception(CryptoPP::Exception::OTHER_ERROR, "unexpected output length");
        }
        return result;
    } catch (const CryptoPP::Exception& e) {
        throw CryptoException(Describe(GetCipherName(), "Error Encrypting plaintext", e.what()),
                              CryptoError::InternalError);
    }
}

flstd::ByteArrayWrapper CipherSymmetricAuthenticatedBase::DecryptSpan(
    const uint8_t* data, uint64_t length, const flstd::ByteArrayWrapper& nonce) const {
    flstd::ByteArrayWrapper plain;
    size_t written = 0;
    try {
        auto cipher = SetupDecryption(nonce);
        const size_t tagSize = cipher->DigestSize();
        if (cipher->NeedsPrespecifiedDataLengths()) {
            // The message length is declared before any data: without a whole tag there is none to declare.
            if (length < GetTagSize()) {
                throw CryptoException(Describe(GetCipherName(), "Invalid Ciphertext", "Ciphertext too short"),
                                      CryptoError::InvalidCipherText);
            }
            cipher->SpecifyDataLengths(0, length - GetTagSize(), 0);
        }
        const size_t capacity = length > tagSize ? static_cast<size_t>(length - tagSize) : 0;
        // Filled by the filter before anyone reads it; wiped below if the message does not verify.
        plain = NewUninitialisedBuffer(capacity);
        auto* sink = new CryptoPP::ArraySink(plain.GetData(), capacity);
        CryptoPP::AuthenticatedDecryptionFilter filter(
            *cipher, sink,
            CryptoPP::AuthenticatedDecryptionFilter::MAC_AT_END |
                CryptoPP::AuthenticatedDecryptionFilter::THROW_EXCEPTION,
            -1);
        if (length > 0) {
            filter.Put(data, static_cast<size_t>(length));
        }
        filter.MessageEnd();
        written = static_cast<size_t>(sink->TotalPutLength());
    } catch (const CryptoPP::HashVerificationFilter::HashVerificationFailed& e) {
        if (!plain.IsEmpty()) {
            CryptoPP::SecureWipeBuffer(plain.GetData(), static_cast<size_t>(plain.GetLength()));
        }
        throw CryptoException(Describe(GetCipherName(), "Verification Failed!", e.what()),
                              CryptoError::VerificationError);
    } catch (const CryptoPP::Exception& e) {
        if (!plain.IsEmpty()) {
            CryptoPP::SecureWipeBuffer(plain.GetData(), static_cast<size_t>(plain.GetLength()));
        }
        throw CryptoException(Describe(GetCipherName(), "Error Decrypting ciphertext", e.what()),
                              CryptoError::InternalError);
    }
    if (written == plain.GetLength()) {
        return written == 0 ? flstd::ByteArrayWrapper() : plain;
    }
    return written == 0 ? flstd::ByteArrayWrapper() : flstd::ByteArrayWrapper(plain.GetData(), written);
}

std::shared_ptr<ICryptoStream> CipherSymmetricAuthenticatedBase::EncryptPut(
    const IRandomSource& randomSource) const {
    if (NeedsMessageLengthFirst()) {
        throw std::runtime_error("Not supported");
    }
    const size_t nonceSize = GetNonceSize();
    flstd::ByteArrayWrapper nonce;
    {
        auto generator = randomSource.CreateGenerator();
        nonce = GenerateRandomBytes(*generator, nonceSize);
    }
    try {
        std::shared_ptr<CryptoPP::AuthenticatedSymmetricCipher> cipher = SetupEncryption(nonce);
        auto output = std::make_shared<std::stringstream>();
        uint8_t lengthField[kLengthFieldSize];
        WriteU32(lengthField, static_cast<uint32_t>(nonceSize));
        output->write(reinterpret_cast<const char*>(lengthField), kLengthFieldSize);
        if (nonceSize > 0) {
            output->write(reinterpret_cast<const char*>(nonce.GetData()),
                          static_cast<std::streamsize>(nonceSize));
        }
        auto sink = std::make_shared<CryptoPP::FileSink>(*output);
        auto filter = std::make_shared<CryptoPP::AuthenticatedEncryptionFilter>(
            *cipher, new CryptoPP::Redirector(*sink), false, -1);
        return std::make_shared<CryptoStream>(output, sink, filter, cipher);
    } catch (const CryptoPP::Exception& e) {
        throw CryptoException(Describe(GetCipherName(), "Error Encrypting plaintext", e.what()),
                              CryptoError::InternalError);
    }
}

std::shared_ptr<ICryptoStream> CipherSymmetricAuthenticatedBase::DecryptPut(
    const flstd::ByteArrayWrapper& nonce) const {
    if (NeedsMessageLengthFirst()) {
        throw std::runtime_error("Not supported");
    }
    try {
        std::shared_ptr<CryptoPP::AuthenticatedSymmetricCipher> cipher = SetupDecryption(nonce);
        auto output = std::make_shared<std::stringstream>();
        auto sink = std::make_shared<CryptoPP::FileSink>(*output);
        auto filter = std::make_shared<CryptoPP::AuthenticatedDecryptionFilter>(
            *cipher, new CryptoPP::Redirector(*sink),
            CryptoPP::AuthenticatedDecryptionFilter::MAC_AT_END |
                CryptoPP::AuthenticatedDecryptionFilter::THROW_EXCEPTION,
            -1);
        return std::make_shared<CryptoStream>(output, sink, filter, cipher);
    } catch (const CryptoPP::Exception& e) {
        throw CryptoException(Describe(GetCipherName(), "Error Decrypting ciphertext", e.what()),
                              CryptoError::InternalError);
    }
}

}  // namespace flencrypt
