#include "Core/Helper/Crypto/CommandCrypto/CommandSymCryptor.h"

#include <utility>

#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/CException.h"

namespace flsecurenetwork {

namespace {

constexpr const wchar_t* kDecryptFailed = L"CommandSymCryptor::Decrypt: error decrypting data";
constexpr const wchar_t* kEncryptFailed = L"CommandSymCryptor::Encrypt: error encrypting data";

void LogFailure(const wchar_t* text, const std::exception& exception) {
    if (GetLogLevel() <= LogLevelError) LogException(text, exception);
}

}  // namespace

CommandSymCryptor::CommandSymCryptor(std::shared_ptr<flencrypt::ICryptoKey> key,
                                     std::shared_ptr<flencrypt::CipherFactory> cipherFactory)
    : m_key(std::move(key)), m_cipherFactory(std::move(cipherFactory)) {}

std::shared_ptr<flencrypt::ICipher> CommandSymCryptor::MakeCipher() const {
    std::shared_ptr<flencrypt::ICipher> cipher = m_cipherFactory->CreateCipher(m_key);
    // A factory that has no cipher for the key fails like one that refuses the key.
    if (cipher == nullptr) {
        throw flencrypt::CryptoException("CommandSymCryptor: no cipher for the key",
                                         flencrypt::CryptoError::InvalidKey);
    }
    return cipher;
}

std::optional<flhelper::BCommand> CommandSymCryptor::DecryptCommand(
    const flhelper::BCommand& command, uint8_t paramId, const flencrypt::IRandomSource& randomSource) const {
    const flstd::ByteArrayWrapper encrypted = command.GetParam(paramId);
    if (encrypted.IsEmpty()) {
        FL_LOG(LogLevelError, L"CommandSymCryptor::Decrypt: empty encrypted data parameter");
        return std::nullopt;
    }

    const std::optional<flstd::ByteArrayWrapper> plaintext = DecryptBytes(encrypted, randomSource);
    if (!plaintext) return std::nullopt;

    // The parse must take every byte. It reports failure as 0 bytes taken, so an empty plaintext, which
    // holds no command, fails too.
    flhelper::BCommand decrypted;
    const uint64_t consumed = decrypted.TryDeserialize(plaintext->GetData(), plaintext->GetLength());
    if (consumed == 0 || consumed != plaintext->GetLength()) {
        FL_LOG(LogLevelError, L"CommandSymCryptor::Decrypt: deserialization of decrypted BCommand failed");
        return std::nullopt;
    }
    return decrypted;
}

std::optional<flstd::ByteArrayWrapper> CommandSymCryptor::DecryptBytes(
    const flstd::ByteArrayWrapper& ciphertext, const flencrypt::IRandomSource& randomSource) const {
    try {
        return MakeCipher()->Decrypt(ciphertext, randomSource);
    } catch (const flencrypt::CryptoException& e) {
        LogFailure(kDecryptFailed, e);
        return std::nullopt;
    }
}

std::optional<flstd::ByteArrayWrapper> CommandSymCryptor::EncryptBytes(
    const flstd::ByteArrayWrapper& plaintext, const flencrypt::IRandomSource& randomSource) const {
    try {
        return MakeCipher()->Encrypt(plaintext, randomSource);
    } catch (const flencrypt::CryptoException& e) {
        LogFailure(kEncryptFailed, e);
        return std::nullopt;
    }
}

std::optional<flstd::ByteArrayWrapper> CommandSymCryptor::EncryptCommand(
    const flhelper::BCommand& command, const flencrypt::IRandomSource& randomSource) const {
    flstd::ByteArrayWrapper wireForm;
    try {
        wireForm = command.Serialize();
    } catch (const flstd::CException& e) {
        LogFailure(kEncryptFailed, e);
        return std::nullopt;
    }
    return EncryptBytes(wireForm, randomSource);
}

}  // namespace flsecurenetwork
