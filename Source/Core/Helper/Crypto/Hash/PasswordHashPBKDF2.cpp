#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"

#include <cryptopp/pwdbased.h>
#include <cryptopp/sha.h>

#include <cstddef>
#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Hash/ConstantTimeCompare.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

// The library reads secret and salt through pointers even when they are empty.
const CryptoPP::byte* NonNull(const void* data) {
    static const CryptoPP::byte kEmpty = 0;
    return data != nullptr ? static_cast<const CryptoPP::byte*>(data) : &kEmpty;
}

// PBKDF2-HMAC-SHA-512 with exactly `iterations` rounds (no time limit), purpose byte 0.
void DerivePbkdf2(const std::string& password, const flstd::ByteArrayWrapper& salt, uint32_t iterations,
                  uint8_t* output, uint64_t length) {
    CryptoPP::PKCS5_PBKDF2_HMAC<CryptoPP::SHA512> pbkdf2;
    pbkdf2.DeriveKey(output, static_cast<size_t>(length), 0, NonNull(password.data()), password.size(),
                     NonNull(salt.GetData()), static_cast<size_t>(salt.GetLength()), iterations, 0.0);
}

}  // namespace

PasswordHashPBKDF2::PasswordHashPBKDF2(flstd::ByteArrayWrapper hash, flstd::ByteArrayWrapper salt,
                                       uint32_t iterations)
    : m_hash(std::move(hash)), m_salt(std::move(salt)), m_iterations(iterations) {}

PasswordHashPBKDF2 PasswordHashPBKDF2::HashPassword(const std::string& password,
                                                    const flstd::ByteArrayWrapper& salt, uint32_t iterations,
                                                    uint64_t keyLength) {
    if (iterations == 0 || keyLength == 0 || keyLength > MaxHashLength) {
        throw CryptoException("PasswordHashPBKDF2::HashPassword: invalid key size or number of iterations",
                              CryptoError::InvalidSize);
    }
    flstd::ByteArrayWrapper hash(keyLength);
    DerivePbkdf2(password, salt, iterations, hash.GetData(), keyLength);
    return PasswordHashPBKDF2(std::move(hash), salt, iterations);
}

PasswordHashPBKDF2 PasswordHashPBKDF2::HashPasswordWithNewSalt(const std::string& password,
                                                               const IRandomSource& random) {
    const auto generator = random.CreateGenerator();
    flstd::ByteArrayWrapper salt = GenerateRandomBytes(*generator, DefaultSaltLength);
    return HashPassword(password, salt, DefaultIterations, DefaultHashLength);
}

bool PasswordHashPBKDF2::Verify(const std::string& password) const {
    const uint64_t length = m_hash.GetLength();
    if (m_iterations == 0 || length == 0 || length > MaxHashLength || m_hash.GetData() == nullptr) {
        return false;
    }
    flstd::ByteArrayWrapper candidate(length);
    DerivePbkdf2(password, m_salt, m_iterations, candidate.GetData(), length);
    return ConstantTimeEquals(candidate, m_hash);
}

flstd::ByteArrayWrapper PasswordHashPBKDF2::ToBytes() const {
    flhelper::BCommand command(CommandType);
    command.AddParamByteArray(ParamHash, m_hash);
    command.AddParamByteArray(ParamSalt, m_salt);
    command.AddParamUInt32(ParamIterations, m_iterations);
    return command.Serialize();
}

std::optional<PasswordHashPBKDF2> PasswordHashPBKDF2::FromBytes(const flstd::ByteArrayWrapper& bytes) {
    flhelper::BCommand command;
    if (!command.TryDeserializeByteArray(bytes)) {
        return std::nullopt;
    }
    const std::optional<uint32_t> iterations = command.GetParamUInt32Optional(ParamIterations);
    if (!iterations || *iterations == 0 || *iterations > MaxIterations) {
        return std::nullopt;
    }
    flstd::ByteArrayWrapper hash = command.GetParam(ParamHash);
    if (hash.IsEmpty() || hash.GetLength() > MaxHashLength) {
        return std::nullopt;
    }
    return PasswordHashPBKDF2(std::move(hash), command.GetParam(ParamSalt), *iterations);
}

}  // namespace flencrypt
