#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"

#include <cryptopp/modarith.h>
#include <cryptopp/nbtheory.h>
#include <cryptopp/secblock.h>

#include <exception>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Keys/StoredDataKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {
namespace {

constexpr size_t kRsaSubHeaderSize = 8;
constexpr size_t kMaxNumberLength = 0xFFFF;
// A sound generator passes validation at the first attempt; the bound only stops a generator that never
// does from looping for ever.
constexpr int kMaxGenerationAttempts = 100;
// Bases tried when the primes are recovered from (n, e, d). For a genuine key each base finds them with a
// probability of at least one half.
constexpr unsigned kMaxFactoringBases = 100;
constexpr const char* kInvalidPrivateKeyText = "InvertibleRSAFunction: input is not a valid RSA private key";

uint16_t ReadU16(const uint8_t* data) { return static_cast<uint16_t>(data[0] | (data[1] << 8)); }

void WriteU16(uint8_t* data, size_t value) {
    data[0] = static_cast<uint8_t>(value);
    data[1] = static_cast<uint8_t>(value >> 8);
}

CryptoPP::Integer DecodeUnsigned(const uint8_t* data, size_t length) {
    if (length == 0) return CryptoPP::Integer::Zero();
    return CryptoPP::Integer(data, length, CryptoPP::Integer::UNSIGNED, CryptoPP::BIG_ENDIAN_ORDER);
}

std::vector<uint8_t> EncodeUnsigned(const CryptoPP::Integer& value) {
    std::vector<uint8_t> bytes(value.MinEncodedSize(CryptoPP::Integer::UNSIGNED));
    value.Encode(bytes.data(), bytes.size(), CryptoPP::Integer::UNSIGNED);
    return bytes;
}

// The same for the private exponent, in a buffer that is wiped when it goes.
CryptoPP::SecByteBlock EncodeUnsignedSecret(const CryptoPP::Integer& value) {
    CryptoPP::SecByteBlock bytes(value.MinEncodedSize(CryptoPP::Integer::UNSIGNED));
    value.Encode(bytes.data(), bytes.size(), CryptoPP::Integer::UNSIGNED);
    return bytes;
}

// Initialises `privateFunction` from (n, e, d) after recovering the primes. The library can do the
// recovery itself, but its search has no bound and never ends for some malformed inputs (e = d = 1, for
// example); this one gives up after kMaxFactoringBases bases. Throws CryptoPP::InvalidArgument.
void InitializePrivateFunction(CryptoPP::InvertibleRSAFunction& privateFunction, const CryptoPP::Integer& n,
                               const CryptoPP::Integer& e, const CryptoPP::Integer& d) {
    using CryptoPP::Integer;
    if (n < Integer(3) || n.IsEven() || e < Integer(3) || e.IsEven() || d < Integer(3) || d.IsEven()) {
        throw CryptoPP::InvalidArgument(kInvalidPrivateKeyText);
    }
    const Integer k = e * d - Integer::One();
    // e·d - 1 is a multiple of the (even) Carmichael value of n: r·2^s with r odd.
    Integer r = k;
    unsigned s = 0;
    while (r.IsEven()) {
        r >>= 1;
        ++s;
    }
    if (s == 0) throw CryptoPP::InvalidArgument(kInvalidPrivateKeyText);
    const Integer nMinusOne = n - Integer::One();
    const CryptoPP::ModularArithmetic modN(n);
    for (unsigned base = 2; base < 2 + kMaxFactoringBases; ++base) {
        Integer a = modN.Exponentiate(Integer(base), r);
        if (a == Integer::One() || a == nMinusOne) continue;
        for (unsigned j = 0; j < s; ++j) {
            const Integer b = modN.Square(a);
            if (b == Integer::One()) {
                // a is a square root of 1 other than ±1: gcd(a - 1, n) is a proper factor.
                const Integer p = CryptoPP::GCD(a - Integer::One(), n);
                if (p <= Integer::One() || p >= n) break;
                const Integer q = n / p;
                if (p * q != n) break;
                const Integer u = q.InverseMod(p);
                privateFunction.Initialize(n, e, d, p, q, d % (p - Integer::One()), d % (q - Integer::One()),
                                           u);
                return;
            }
            if (b == nMinusOne) break;
            a = b;
        }
    }
    throw CryptoPP::InvalidArgument(kInvalidPrivateKeyText);
}

}  // namespace

void UnpackKey(CryptoKeyRSA& key, const uint8_t* data, size_t length) {
    if (data == nullptr || length < kRsaSubHeaderSize) {
        throw CryptoException("UnpackKey: not enought data", CryptoError::InvalidKey);
    }
    const size_t subHeaderSize = ReadU16(data);
    const size_t nLength = ReadU16(data + 2);
    const size_t eLength = ReadU16(data + 4);
    const size_t dLength = ReadU16(data + 6);
    if (subHeaderSize + nLength + eLength + dLength != length) {
        throw CryptoException("UnpackKey: wrong length", CryptoError::InvalidKey);
    }
    const bool withPrivatePart = key.IsDecryptionKey();
    if ((dLength == 0) == withPrivatePart) {
        throw CryptoException("UnpackKey: invalid header", CryptoError::InvalidKey);
    }
    const uint8_t* cursor = data + subHeaderSize;
    const CryptoPP::Integer n = DecodeUnsigned(cursor, nLength);
    cursor += nLength;
    const CryptoPP::Integer e = DecodeUnsigned(cursor, eLength);
    cursor += eLength;

    if (withPrivatePart) {
        const CryptoPP::Integer d = DecodeUnsigned(cursor, dLength);
        auto privateFunction = std::make_shared<CryptoPP::InvertibleRSAFunction>();
        try {
            InitializePrivateFunction(*privateFunction, n, e, d);
        } catch (const std::exception& error) {
            throw CryptoException(std::string("Could not load PrivateKey, error: \"") + error.what() + "\"",
                                  CryptoError::InvalidKey);
        }
        key.m_private = std::move(privateFunction);
    } else {
        key.m_private.reset();
    }

    auto publicFunction = std::make_shared<CryptoPP::RSAFunction>();
    try {
        publicFunction->Initialize(n, e);
    } catch (const std::exception& error) {
        throw CryptoException(std::string("Could not load PublicKey, error: \"") + error.what() + "\"",
                              CryptoError::InvalidKey);
    }
    key.m_public = std::move(publicFunction);
}

CryptoKeyRSA::CryptoKeyRSA(KeyType type, bool wrappingKey)
    : CryptoKey(type, wrappingKey), m_public(std::make_shared<CryptoPP::RSAFunction>()) {}

CryptoKeyRSA::CryptoKeyRSA(bool wrappingKey, const IRandomSource& randomSource, unsigned modulusBits)
    : CryptoKey(KeyType::RSA, wrappingKey) {
    const auto generator = randomSource.CreateGenerator();
    auto privateFunction = std::make_shared<CryptoPP::InvertibleRSAFunction>();
    try {
        for (int attempt = 0;; ++attempt) {
            if (attempt == kMaxGenerationAttempts) {
                throw CryptoException("CryptoKeyRSA: generated key failed validation",
                                      CryptoError::InternalError);
            }
            privateFunction->Initialize(*generator, modulusBits);
            if (privateFunction->Validate(*generator, 3)) break;
        }
    } catch (const CryptoPP::Exception& error) {
        throw CryptoException(std::string("CryptoKeyRSA: key generation failed: ") + error.what(),
                              CryptoError::InvalidSize);
    }
    m_public = std::make_shared<CryptoPP::RSAFunction>();
    m_public->Initialize(privateFunction->GetModulus(), privateFunction->GetPublicExponent());
    m_private = std::move(privateFunction);
}

CryptoKeyRSA::CryptoKeyRSA(const flstd::ByteArrayWrapper& storedData)
    : CryptoKeyRSA(storedData, RandomSource()) {}

CryptoKeyRSA::CryptoKeyRSA(const flstd::ByteArrayWrapper& storedData, const IRandomSource& randomSource)
    : CryptoKey(KeyType::RSA, false) {
    if (storedData.IsEmpty())
        throw CryptoException("StoredDataKeyRSA: empty key import", CryptoError::InvalidKey);
    const size_t offset = StoredDataKey::GetKeyType(*this, storedData);
    m_public = std::make_shared<CryptoPP::RSAFunction>();
    if (IsDecryptionKey()) m_private = std::make_shared<CryptoPP::InvertibleRSAFunction>();
    UnpackKey(*this, storedData.GetData() + offset, storedData.GetLength() - offset);

    const auto generator = randomSource.CreateGenerator();
    const bool withPrivatePart = IsDecryptionKey();
    bool valid = false;
    try {
        valid = withPrivatePart ? m_private->Validate(*generator, 3) : m_public->Validate(*generator, 3);
    } catch (const CryptoPP::Exception&) {
        valid = false;
    }
    if (!valid) {
        throw CryptoException(withPrivatePart ? "StoredDataKeyRSA: invalid private key"
                                              : "StoredDataKeyRSA: invalid public key",
                              CryptoError::InvalidKey);
    }
}

CryptoKeyRSA::~CryptoKeyRSA() = default;

flstd::ByteArrayWrapper CryptoKeyRSA::ExportKey() const { return Pack(true); }

flstd::ByteArrayWrapper CryptoKeyRSA::ExportPublicKey() const { return Pack(false); }

size_t CryptoKeyRSA::GetKeySize() const { return m_public ? m_public->GetModulus().ByteCount() : 0; }

void CryptoKeyRSA::SetPublicNumbers(const CryptoPP::Integer& n, const CryptoPP::Integer& e) {
    auto publicFunction = std::make_shared<CryptoPP::RSAFunction>();
    publicFunction->Initialize(n, e);
    m_public = std::move(publicFunction);
}

flstd::ByteArrayWrapper CryptoKeyRSA::Pack(bool withPrivatePart) const {
    // The private part is written only for a key that holds it and is flagged as a decryption key, so the
    // header's bit 1 and the presence of d always agree.
    const bool includeD = withPrivatePart && IsDecryptionKey() && m_private != nullptr;
    const std::vector<uint8_t> n = EncodeUnsigned(m_public->GetModulus());
    const std::vector<uint8_t> e = EncodeUnsigned(m_public->GetPublicExponent());
    const CryptoPP::SecByteBlock d =
        includeD ? EncodeUnsignedSecret(m_private->GetPrivateExponent()) : CryptoPP::SecByteBlock();
    if (n.size() > kMaxNumberLength || e.size() > kMaxNumberLength || d.size() > kMaxNumberLength) {
        throw CryptoException("Key too large to pack (>65kb)", CryptoError::InvalidKey);
    }
    uint8_t subHeader[kRsaSubHeaderSize];
    WriteU16(subHeader, kRsaSubHeaderSize);
    WriteU16(subHeader + 2, n.size());
    WriteU16(subHeader + 4, e.size());
    WriteU16(subHeader + 6, d.size());
    return StoredDataKey::PackKey(*this, includeD,
                                  {{subHeader, kRsaSubHeaderSize}, n, e, {d.data(), d.size()}});
}

}  // namespace flencrypt
