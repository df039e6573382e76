// The legacy layer signs with MD5, which Crypto++ keeps in its "Weak" namespace.
#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1

#include "Core/Helper/Crypto/Legacy/CEncryption.h"

#include <cryptopp/aes.h>
#include <cryptopp/crc.h>
#include <cryptopp/filters.h>
#include <cryptopp/md5.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pkcspad.h>
#include <cryptopp/queue.h>
#include <cryptopp/secblock.h>

#include <algorithm>
#include <boost/format.hpp>
#include <cstring>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Random/FLAutoSeededRandomPool.h"
#include "Core/Helper/Std/Base64.h"
#include "Core/Helper/Std/StringConversion.h"

namespace flhelper {
namespace {

using Encryptor = CryptoPP::RSAES<CryptoPP::PKCS1v15>::Encryptor;
using Decryptor = CryptoPP::RSAES<CryptoPP::PKCS1v15>::Decryptor;
using Signer = CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::Weak::MD5>::Signer;
using Verifier = CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::Weak::MD5>::Verifier;

constexpr uint32_t kPublicExponent = 17;
constexpr uint32_t kEncryptionAlgorithm = 0xA400;
constexpr uint32_t kSignatureAlgorithm = 0x2400;
constexpr uint32_t kSessionChecksumSize = 4;

uint32_t ReadU32(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) | (static_cast<uint32_t>(bytes[1]) << 8) |
           (static_cast<uint32_t>(bytes[2]) << 16) | (static_cast<uint32_t>(bytes[3]) << 24);
}

void WriteU32(uint8_t* bytes, uint32_t value) {
    bytes[0] = static_cast<uint8_t>(value);
    bytes[1] = static_cast<uint8_t>(value >> 8);
    bytes[2] = static_cast<uint8_t>(value >> 16);
    bytes[3] = static_cast<uint8_t>(value >> 24);
}

CryptoPP::Integer IntegerFromLittleEndian(const uint8_t* bytes, size_t length) {
    return CryptoPP::Integer(bytes, length, CryptoPP::Integer::UNSIGNED, CryptoPP::LITTLE_ENDIAN_ORDER);
}

// ----- Process-wide random generator: made on first use, every draw under one lock -----

struct SharedRandom {
    std::mutex mutex;
    std::unique_ptr<FLAutoSeededRandomPool> pool;
};

SharedRandom& GetSharedRandom() {
    static SharedRandom* shared = new SharedRandom();  // never destroyed: usable until the process ends
    return *shared;
}

template <typename Function>
auto WithSharedRandom(Function&& function) {
    SharedRandom& shared = GetSharedRandom();
    std::lock_guard lock(shared.mutex);
    if (!shared.pool) shared.pool = std::make_unique<FLAutoSeededRandomPool>(false, 32);
    return function(*shared.pool);
}

// Validation never throws here: a key the library cannot even examine is invalid.
bool IsValid(const CryptoPP::CryptoMaterial& key, unsigned level) {
    try {
        return WithSharedRandom(
            [&](CryptoPP::RandomNumberGenerator& rng) { return key.Validate(rng, level); });
    } catch (const std::exception&) {
        return false;
    }
}

// ----- The machine's own key pairs: replaced as a pair, read as snapshots -----

struct OwnKeys {
    CryptoPP::RSA::PrivateKey encryptionKey;
    CryptoPP::RSA::PrivateKey signatureKey;
    CryptoPP::RSA::PublicKey encryptionPublicKey;
    CryptoPP::RSA::PublicKey signaturePublicKey;
};

struct OwnKeyStore {
    std::mutex mutex;
    std::shared_ptr<const OwnKeys> keys = std::make_shared<OwnKeys>();
};

OwnKeyStore& GetOwnKeyStore() {
    static OwnKeyStore* store = new OwnKeyStore();  // never destroyed: usable until the process ends
    return *store;
}

std::shared_ptr<const OwnKeys> SnapshotOwnKeys() {
    OwnKeyStore& store = GetOwnKeyStore();
    std::lock_guard lock(store.mutex);
    return store.keys;
}

void InstallOwnKeys(std::shared_ptr<const OwnKeys> keys) {
    OwnKeyStore& store = GetOwnKeyStore();
    std::lock_guard lock(store.mutex);
    store.keys = std::move(keys);
}

std::shared_ptr<OwnKeys> MakeOwnKeys(CryptoPP::RSA::PrivateKey encryptionKey,
                                     CryptoPP::RSA::PrivateKey signatureKey) {
    auto keys = std::make_shared<OwnKeys>();
    keys->encryptionKey = std::move(encryptionKey);
    keys->signatureKey = std::move(signatureKey);
    keys->encryptionPublicKey.Initialize(keys->encryptionKey.GetModulus(),
                                         keys->encryptionKey.GetPublicExponent());
    keys->signaturePublicKey.Initialize(keys->signatureKey.GetModulus(),
                                        keys->signatureKey.GetPublicExponent());
    return keys;
}

// Decrypts one RSAES-PKCS1-v1_5 block (most significant byte first) into `plain`, which holds at least
// the scheme's maximum plaintext length; returns the plaintext length. Throws the library's exception for
// a block of the wrong length, out of range, or with bad padding.
size_t DecryptBlock(const Decryptor& decryptor, const CryptoPP::RSA::PrivateKey& key, const uint8_t* block,
                    size_t length, uint8_t* plain) {
    if (length != decryptor.FixedCiphertextLength()) {
        throw CryptoPP::InvalidCiphertext(decryptor.AlgorithmName() + ": ciphertext length " +
                                          std::to_string(length) + " is not the block length " +
                                          std::to_string(decryptor.FixedCiphertextLength()));
    }
    if (CryptoPP::Integer(block, length) >= key.GetModulus()) {
        throw CryptoPP::InvalidCiphertext(decryptor.AlgorithmName() + ": ciphertext out of range");
    }
    const CryptoPP::DecodingResult result = WithSharedRandom(
        [&](CryptoPP::RandomNumberGenerator& rng) { return decryptor.Decrypt(rng, block, length, plain); });
    if (!result.isValidCoding)
        throw CryptoPP::InvalidCiphertext(decryptor.AlgorithmName() + ": invalid ciphertext");
    return result.messageLength;
}

bool WritePublicKeyBlob(const CryptoPP::RSA::PublicKey& key, uint32_t algorithm, uint8_t* blob) {
    const CryptoPP::Integer& modulus = key.GetModulus();
    const CryptoPP::Integer& exponent = key.GetPublicExponent();
    if (modulus.ByteCount() > CEncryption::kRsaBlockSize || exponent.ByteCount() > 4) return false;
    uint8_t modulusBytes[CEncryption::kRsaBlockSize];
    modulus.Encode(modulusBytes, sizeof(modulusBytes));
    blob[0] = 6;
    blob[1] = 2;
    blob[2] = 0;
    blob[3] = 0;
    WriteU32(blob + 4, algorithm);
    std::memcpy(blob + 8, "RSA1", 4);
    WriteU32(blob + 12, CEncryption::kModulusBits);
    WriteU32(blob + 16, static_cast<uint32_t>(exponent.ConvertToLong()));
    std::reverse_copy(modulusBytes, modulusBytes + sizeof(modulusBytes), blob + 20);
    return true;
}

uint32_t SessionChecksum(const uint8_t* bytes, size_t length) {
    CryptoPP::CRC32 crc;
    crc.Update(bytes, length);
    uint8_t digest[CryptoPP::CRC32::DIGESTSIZE];
    crc.Final(digest);
    return ReadU32(digest);
}

bool ProcessSessionChunk(uint8_t* buffer, uint32_t length, const uint8_t* key, bool encrypt) {
    if (length % CEncryption::kSessionBlockSize != 0 || key == nullptr) return false;
    if (length == 0) return true;
    if (buffer == nullptr) return false;
    const uint8_t zeroIv[CryptoPP::AES::BLOCKSIZE] = {};
    if (encrypt) {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption cipher(key, CEncryption::kSessionKeySize, zeroIv);
        cipher.ProcessData(buffer, buffer, length);
    } else {
        CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption cipher(key, CEncryption::kSessionKeySize, zeroIv);
        cipher.ProcessData(buffer, buffer, length);
    }
    return true;
}

}  // namespace

CEncryption::CEncryption() = default;

CEncryption::CEncryption(std::shared_ptr<const flencrypt::IRandomSource> paddingSource)
    : m_paddingSource(std::move(paddingSource)) {}

CEncryption::CEncryption(const CEncryption& other) = default;

CEncryption& CEncryption::operator=(const CEncryption& other) = default;

CEncryption::~CEncryption() = default;

// ----- Own keys -----

void CEncryption::GenerateKeyPair() {
    FL_LOG(LogLevelInfo, L"Generating new RSA private/public key pair");
    FLAutoSeededRandomPool rng(false, 32);
    CryptoPP::RSA::PrivateKey encryptionKey;
    encryptionKey.Initialize(rng, kModulusBits, kPublicExponent);
    CryptoPP::RSA::PrivateKey signatureKey;
    signatureKey.Initialize(rng, kModulusBits, kPublicExponent);
    InstallOwnKeys(MakeOwnKeys(std::move(encryptionKey), std::move(signatureKey)));
}

bool CEncryption::SetPrivateKeys(const uint8_t* encryptionKey, uint32_t encryptionKeyLength,
                                 const uint8_t* signatureKey, uint32_t signatureKeyLength) {
    CryptoPP::RSA::PrivateKey newEncryptionKey;
    CryptoPP::RSA::PrivateKey newSignatureKey;
    try {
        if (encryptionKey == nullptr || signatureKey == nullptr) {
            throw CryptoPP::InvalidArgument("SetPrivateKeys: no key bytes");
        }
        CryptoPP::ArraySource encryptionSource(encryptionKey, encryptionKeyLength, true);
        newEncryptionKey.BERDecode(encryptionSource);
        CryptoPP::ArraySource signatureSource(signatureKey, signatureKeyLength, true);
        newSignatureKey.BERDecode(signatureSource);
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"Encryption.SetPrivateKeys", exception);
        return false;
    }
    if (!IsValid(newEncryptionKey, 1) || !IsValid(newSignatureKey, 1)) {
        FL_LOG(LogLevelError, L"Validation of saved private key failed!");
        return false;
    }
    InstallOwnKeys(MakeOwnKeys(std::move(newEncryptionKey), std::move(newSignatureKey)));
    return true;
}

bool CEncryption::ExportPrivateKey(uint32_t whichKey, uint8_t* buffer, uint32_t& length) {
    const uint32_t capacity = length;
    length = 0;
    const auto keys = SnapshotOwnKeys();
    const CryptoPP::RSA::PrivateKey& key =
        whichKey == kSignatureKey ? keys->signatureKey : keys->encryptionKey;
    if (!IsValid(key, 0)) return false;
    try {
        CryptoPP::ByteQueue queue;
        key.DEREncode(queue);
        CryptoPP::SecByteBlock encoding(static_cast<size_t>(queue.MaxRetrievable()));
        queue.Get(encoding, encoding.size());
        const size_t written = std::min<size_t>(encoding.size(), capacity);
        if (written > 0) {
            if (buffer == nullptr) return false;
            std::memcpy(buffer, encoding.data(), written);
        }
        length = static_cast<uint32_t>(written);
        return written < capacity;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"Encryption.ExportPrivateKey", exception);
        length = 0;
        return false;
    }
}

bool CEncryption::ExportPublicKey(uint32_t whichKey, uint8_t* buffer, uint32_t& length) {
    if (length < kPublicKeyBlobSize || buffer == nullptr) return false;
    const auto keys = SnapshotOwnKeys();
    uint8_t blob[kPublicKeyBlobSize];
    const bool written = whichKey == kSignatureKey
                             ? WritePublicKeyBlob(keys->signaturePublicKey, kSignatureAlgorithm, blob)
                             : WritePublicKeyBlob(keys->encryptionPublicKey, kEncryptionAlgorithm, blob);
    if (!written) return false;
    std::memcpy(buffer, blob, kPublicKeyBlobSize);
    length = kPublicKeyBlobSize;
    return true;
}

uint32_t CEncryption::GetPublicKeyChecksum() {
    uint8_t blobs[2][kPublicKeyBlobSize];
    uint32_t encryptionLength = kPublicKeyBlobSize;
    uint32_t signatureLength = kPublicKeyBlobSize;
    if (!ExportPublicKey(kEncryptionKey, blobs[0], encryptionLength) ||
        !ExportPublicKey(kSignatureKey, blobs[1], signatureLength)) {
        return 0;
    }
    uint32_t sum = 0;
    for (const auto& blob : blobs) {
        for (uint8_t byte : blob) sum += byte;
    }
    return sum;
}

bool CEncryption::RSADecrypt(uint8_t* buffer, uint32_t& length) {
    const auto keys = SnapshotOwnKeys();
    if (!IsValid(keys->encryptionKey, 0)) {
        FL_LOG(LogLevelError, L"RSADecrypt: invalid private key");
        return false;
    }
    if (length == 0) return true;
    if (buffer == nullptr) return false;
    try {
        const Decryptor decryptor(keys->encryptionKey);
        const size_t blockSize = decryptor.FixedCiphertextLength();
        CryptoPP::SecByteBlock plain(decryptor.FixedMaxPlaintextLength());
        size_t input = 0;
        size_t output = 0;
        while (input < length) {
            const size_t blockLength = std::min<size_t>(blockSize, length - input);
            std::reverse(buffer + input, buffer + input + blockLength);
            const size_t plainLength =
                DecryptBlock(decryptor, keys->encryptionKey, buffer + input, blockLength, plain.data());
            // The plaintext of a block is shorter than the block, so it never overtakes the input.
            std::memcpy(buffer + output, plain.data(), plainLength);
            output += plainLength;
            input += blockLength;
        }
        length = static_cast<uint32_t>(output);
        return true;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"Encryption.RSADecrypt", exception);
        return false;
    }
}

bool CEncryption::CreateSignature(const uint8_t* data, uint32_t length, uint8_t* signature,
                                  uint32_t& signatureLength) {
    const auto keys = SnapshotOwnKeys();
    if (!IsValid(keys->signatureKey, 0)) return false;
    if (data == nullptr && length > 0) return false;
    try {
        const Signer signer(keys->signatureKey);
        CryptoPP::SecByteBlock computed(signer.MaxSignatureLength());
        const size_t computedLength = WithSharedRandom([&](CryptoPP::RandomNumberGenerator& rng) {
            return signer.SignMessage(rng, data, length, computed.data());
        });
        if (signatureLength < computedLength || signature == nullptr) {
            signatureLength = 0;
            return false;
        }
        std::reverse_copy(computed.data(), computed.data() + computedLength, signature);
        signatureLength = static_cast<uint32_t>(computedLength);
        return true;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"Encryption.CreateSignature", exception);
        return false;
    }
}

// ----- Partner keys -----

bool CEncryption::ReadPartnerPublicKey(const uint8_t* blob, uint32_t length) {
    FL_LOG(LogLevelVerbose, L"Reading partners public key");
    return ReadPublicKeyBlob(m_partnerEncryptionKey, blob, length);
}

bool CEncryption::ReadPartnerSignatureKey(const uint8_t* blob, uint32_t length) {
    FL_LOG(LogLevelVerbose, L"Reading partners signature key");
    return ReadPublicKeyBlob(m_partnerSignatureKey, blob, length);
}

bool CEncryption::LoadBuiltInPartnerKeys(bool testSet) {
    using flencrypt::KeyMaterial;
    const auto encryptionBlob =
        KeyMaterial::GetLegacyPartnerKeyBlob(KeyMaterial::LegacyPartnerEncryptionKeyIndex, testSet);
    const auto signatureBlob =
        KeyMaterial::GetLegacyPartnerKeyBlob(KeyMaterial::LegacyPartnerSignatureKeyIndex, testSet);
    if (!encryptionBlob || !signatureBlob) {
        FL_LOG_FORMAT(
            LogLevelError,
            boost::wformat(L"CEncryption::LoadBuiltInPartnerKeys(): no %1% master keys configured") %
                (testSet ? L"test" : L"production"));
        return false;
    }
    // Both keys must be usable: a master connection with a broken encryption key is no success.
    const bool encryptionRead =
        ReadPartnerPublicKey(encryptionBlob->data(), static_cast<uint32_t>(encryptionBlob->size()));
    const bool signatureRead =
        ReadPartnerSignatureKey(signatureBlob->data(), static_cast<uint32_t>(signatureBlob->size()));
    return encryptionRead && signatureRead;
}

bool CEncryption::RSAEncrypt(uint8_t* buffer, uint32_t& length, uint32_t capacity) const {
    if (!IsValid(m_partnerEncryptionKey, 0)) return false;
    if (buffer == nullptr && length > 0) return false;
    try {
        const Encryptor encryptor(m_partnerEncryptionKey);
        const size_t maxPiece = encryptor.FixedMaxPlaintextLength();
        const size_t blockSize = encryptor.FixedCiphertextLength();
        if (maxPiece == 0) return false;
        const uint64_t pieces = (static_cast<uint64_t>(length) + maxPiece - 1) / maxPiece;
        const uint64_t total = pieces * blockSize;
        if (total > capacity) {
            FL_LOG(LogLevelError, L"EncryptRSA: output buffer too small");
            return false;
        }
        std::vector<uint8_t> work(static_cast<size_t>(total));
        const std::unique_ptr<CryptoPP::RandomNumberGenerator> ownGenerator =
            m_paddingSource ? m_paddingSource->CreateGenerator() : nullptr;
        size_t input = 0;
        size_t output = 0;
        while (input < length) {
            const size_t pieceLength = std::min<size_t>(maxPiece, length - input);
            if (ownGenerator) {
                encryptor.Encrypt(*ownGenerator, buffer + input, pieceLength, work.data() + output);
            } else {
                WithSharedRandom([&](CryptoPP::RandomNumberGenerator& rng) {
                    encryptor.Encrypt(rng, buffer + input, pieceLength, work.data() + output);
                });
            }
            std::reverse(work.data() + output, work.data() + output + blockSize);
            input += pieceLength;
            output += blockSize;
        }
        if (output > 0) std::memcpy(buffer, work.data(), output);
        length = static_cast<uint32_t>(output);
        return true;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"Encryption.RSAEncrypt", exception);
        return false;
    }
}

bool CEncryption::VerifySignature(const uint8_t* data, uint32_t length, const uint8_t* signature,
                                  uint32_t signatureLength) const {
    if (!IsValid(m_partnerSignatureKey, 0)) {
        FL_LOG(LogLevelError, L"Invalid signature key");
        return false;
    }
    try {
        const Verifier verifier(m_partnerSignatureKey);
        const size_t expectedLength = verifier.SignatureLength();
        // Signatures travel least significant byte first: reverse a copy, never the caller's bytes.
        bool verified = false;
        if (signature != nullptr && signatureLength >= expectedLength && (data != nullptr || length == 0)) {
            std::vector<uint8_t> reversed(signature, signature + signatureLength);
            std::reverse(reversed.begin(), reversed.end());
            verified = verifier.VerifyMessage(data, length, reversed.data(), expectedLength);
        }
        if (!verified) {
            FL_LOG(LogLevelError, L"Failed to verify signature!");
            return false;
        }
        return true;
    } catch (const std::exception& exception) {
        if (GetLogLevel() <= LogLevelError) LogException(L"Encryption.VerifySignature", exception);
        return false;
    }
}

int CEncryption::SignAndEncrypt(uint8_t* buffer, uint32_t& length, uint32_t capacity) const {
    if (static_cast<uint64_t>(capacity) < static_cast<uint64_t>(length) + 4)
        return kSignAndEncryptEncryptFailed;
    if (buffer == nullptr) return kSignAndEncryptEncryptFailed;
    // The work buffer holds the plaintext: a secure block is wiped when it goes.
    CryptoPP::SecByteBlock work(capacity);
    if (length > 0) std::memcpy(work.data() + 4, buffer, length);
    uint32_t cipherLength = length;
    if (!RSAEncrypt(work.data() + 4, cipherLength, capacity - 4)) return kSignAndEncryptEncryptFailed;
    WriteU32(work.data(), cipherLength);

    const uint64_t signatureField = 4 + static_cast<uint64_t>(cipherLength);
    if (capacity - signatureField < 4) return kSignAndEncryptSignFailed;
    uint32_t signatureLength = capacity - cipherLength - 8;
    WriteU32(work.data() + signatureField, signatureLength);
    if (!CreateSignature(work.data() + 4, cipherLength, work.data() + signatureField + 4, signatureLength)) {
        return kSignAndEncryptSignFailed;
    }
    WriteU32(work.data() + signatureField, signatureLength);

    const uint32_t total = 8 + cipherLength + signatureLength;
    std::memcpy(buffer, work.data(), total);
    length = total;
    return kSignAndEncryptOk;
}

int CEncryption::DecryptAndVerify(uint8_t* buffer, uint32_t& length, bool verify) const {
    if (buffer == nullptr || length < 4) return kDecryptAndVerifyFailed;
    const uint32_t cipherLength = ReadU32(buffer);
    if (cipherLength < 1 || cipherLength > length - 4) return kDecryptAndVerifyFailed;
    if (length - 4 - cipherLength < 4) return kDecryptAndVerifyFailed;
    const uint32_t signatureLength = ReadU32(buffer + 4 + cipherLength);
    if (signatureLength > length - cipherLength - 8) return kDecryptAndVerifyFailed;
    // Without verification the signature is not read, so its length does not matter; with it,
    // VerifySignature refuses a signature shorter than the key's and never reads past the blob.
    if (verify && !VerifySignature(buffer + 4, cipherLength, buffer + 8 + cipherLength, signatureLength)) {
        return kDecryptAndVerifyFailed;
    }
    CryptoPP::SecByteBlock work(buffer + 4, cipherLength);
    uint32_t plainLength = cipherLength;
    if (!RSADecrypt(work.data(), plainLength)) return kDecryptAndVerifyFailed;
    if (plainLength > 0) std::memcpy(buffer, work.data(), plainLength);
    length = plainLength;
    return kDecryptAndVerifyOk;
}

// ----- Session chunks -----

bool CEncryption::EncryptSessionChunk(uint8_t* buffer, uint32_t length, const uint8_t* key) {
    return ProcessSessionChunk(buffer, length, key, true);
}

bool CEncryption::DecryptSessionChunk(uint8_t* buffer, uint32_t length, const uint8_t* key) {
    return ProcessSessionChunk(buffer, length, key, false);
}

// ----- Other operations -----

bool CEncryption::ReadPublicKeyBlob(CryptoPP::RSA::PublicKey& key, const uint8_t* blob, uint32_t length) {
    if (blob == nullptr || length <= kPublicKeyBlobHeaderSize) {
        FL_LOG(LogLevelError, L"Failed: not enough data!");
        return false;
    }
    key.Initialize(
        IntegerFromLittleEndian(blob + kPublicKeyBlobHeaderSize, length - kPublicKeyBlobHeaderSize),
        CryptoPP::Integer(static_cast<CryptoPP::word>(ReadU32(blob + 16))));
    if (!IsValid(key, 1)) {
        FL_LOG(LogLevelError, L"Key failed sanity check!");
        return false;
    }
    return true;
}

bool CEncryption::ImportPrivateKeyBlob(CryptoPP::RSA::PrivateKey& key, const uint8_t* blob, uint32_t length) {
    if (blob == nullptr || length < 20) return false;
    const uint64_t bits = ReadU32(blob + 12);
    const CryptoPP::Integer exponent(static_cast<CryptoPP::word>(ReadU32(blob + 16)));
    uint64_t position = 20;
    const auto take = [&](uint64_t size, CryptoPP::Integer& value) {
        if (size > length - position) return false;
        value = IntegerFromLittleEndian(blob + position, static_cast<size_t>(size));
        position += size;
        return true;
    };
    CryptoPP::Integer modulus, prime1, prime2, exponent1, exponent2, coefficient, privateExponent;
    if (!take(bits / 8, modulus) || !take(bits / 16, prime1) || !take(bits / 16, prime2) ||
        !take(bits / 16, exponent1) || !take(bits / 16, exponent2) || !take(bits / 16, coefficient) ||
        !take(bits / 8, privateExponent)) {
        return false;
    }
    key.Initialize(modulus, exponent, privateExponent, prime1, prime2, exponent1, exponent2, coefficient);
    return IsValid(key, 1);
}

bool CEncryption::DeCryptBCommand(uint8_t*& data, uint32_t& length, const uint8_t* sessionKey) {
    if (length % kRsaBlockSize != 0) {
        if (sessionKey == nullptr) {
            FL_LOG(LogLevelCritical, L"CEncryption::DeCryptBCommand(): sessionKey is NULL");
            return false;
        }
        if (length <= 3) {
            FL_LOG_FORMAT(
                LogLevelError,
                boost::wformat(L"CEncryption::DeCryptBCommand(): not enough data, len = %1%") % length);
            return false;
        }
        // Only whole AES blocks can be decrypted; anything else is damaged and is left as it came.
        const uint32_t encryptedLength = length - kSessionChecksumSize;
        if (data == nullptr || encryptedLength == 0 || encryptedLength % kSessionBlockSize != 0) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"CEncryption::DeCryptBCommand(): encrypted data is not a positive "
                                         L"multiple of %1% bytes, len = %2%") %
                              kSessionBlockSize % length);
            return false;
        }
        const uint32_t checksum = ReadU32(data);
        data += kSessionChecksumSize;
        length = encryptedLength;
        DecryptSessionChunk(data, length, sessionKey);
        const uint32_t dataChecksum = SessionChecksum(data, length);
        if (dataChecksum != checksum) {
            FL_LOG_FORMAT(LogLevelError,
                          boost::wformat(L"CEncryption::DeCryptBCommand(): decrypt checksum error, "
                                         L"dataChecksum = %1% checksum = %2%") %
                              dataChecksum % checksum);
            return false;
        }
        return true;
    }
    if (!RSADecrypt(data, length)) {
        FL_LOG(LogLevelCritical, L"CEncryption::DeCryptBCommand(): decrypt CMD_BUDDY_ENCRYPTED failed!");
        return false;
    }
    return true;
}

bool CEncryption::DecryptControlData(const std::wstring& base64Text, std::wstring& output,
                                     const uint8_t* privateKeyBlob, uint32_t privateKeyBlobLength) {
    CryptoPP::RSA::PrivateKey key;
    if (!ImportPrivateKeyBlob(key, privateKeyBlob, privateKeyBlobLength)) {
        FL_LOG(LogLevelError, L"Could not parse private key BLOB");
        return false;
    }
    if (!IsValid(key, 0)) {
        FL_LOG(LogLevelError, L"RSADecrypt: invalid private key");
        return false;
    }
    const std::vector<uint8_t> ciphertext = flstd::Base64Decode(base64Text);
    const Decryptor decryptor(key);
    CryptoPP::SecByteBlock plain(decryptor.FixedMaxPlaintextLength());
    // A ciphertext that does not decrypt throws the library's exception to the caller.
    const size_t plainLength =
        DecryptBlock(decryptor, key, ciphertext.data(), ciphertext.size(), plain.data());
    std::string utf8(reinterpret_cast<const char*>(plain.data()), plainLength);
    bool failed = false;
    output = Utf82WStringEC(utf8, failed);
    std::fill(utf8.begin(), utf8.end(), '\0');
    if (failed) {
        FL_LOG(LogLevelError, L"DecryptControlData: Utf82WStringEC failed");
        output.clear();
        return false;
    }
    return true;
}

flstd::ByteArrayWrapper CEncryption::CreateRandomIV() {
    FLAutoSeededRandomPool rng(false, 32);
    flstd::ByteArrayWrapper iv(CryptoPP::AES::BLOCKSIZE);
    rng.GenerateBlock(iv.GetData(), iv.GetLength());
    return iv;
}

void CEncryption::ResetOwnKeysForTests() { InstallOwnKeys(std::make_shared<OwnKeys>()); }

}  // namespace flhelper
