#include <cryptopp/algparam.h>
#include <cryptopp/integer.h>
#include <cryptopp/nbtheory.h>
#include <cryptopp/osrng.h>
#include <gtest/gtest.h>

#include <memory>

#include "Core/Helper/Crypto/Keys/CryptoKeyFactory.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/KeyTestSupport.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace keytest;
using CryptoPP::Integer;
using flencrypt::CryptoKeyFactory;
using flencrypt::CryptoKeyRSA;
using flencrypt::KeyType;

constexpr uint16_t kRSA = 1;

// Key generation is slow under the sanitizers: one 2048-bit data key for the whole program.
const CryptoKeyRSA& SharedKey() {
    static const auto key = std::make_shared<CryptoKeyRSA>(false, flencrypt::RandomSource(), 2048);
    return *key;
}

uint16_t U16At(const Bytes& bytes, size_t offset) {
    return static_cast<uint16_t>(bytes[offset] | (bytes[offset + 1] << 8));
}

void SetU16At(Bytes& bytes, size_t offset, uint16_t value) {
    bytes[offset] = static_cast<uint8_t>(value);
    bytes[offset + 1] = static_cast<uint8_t>(value >> 8);
}

Bytes Encode(const Integer& value) {
    Bytes bytes(value.MinEncodedSize());
    value.Encode(bytes.data(), bytes.size());
    return bytes;
}

// RSA key data: sub-header, then n, e and d.
Bytes RsaData(const Integer& n, const Integer& e, const Integer* d) {
    const Bytes nBytes = Encode(n);
    const Bytes eBytes = Encode(e);
    const Bytes dBytes = d ? Encode(*d) : Bytes();
    Bytes data(8);
    SetU16At(data, 0, 8);
    SetU16At(data, 2, static_cast<uint16_t>(nBytes.size()));
    SetU16At(data, 4, static_cast<uint16_t>(eBytes.size()));
    SetU16At(data, 6, static_cast<uint16_t>(dBytes.size()));
    data.insert(data.end(), nBytes.begin(), nBytes.end());
    data.insert(data.end(), eBytes.begin(), eBytes.end());
    data.insert(data.end(), dBytes.begin(), dBytes.end());
    return data;
}

// A packed private key whose modulus has three prime factors: its (n, e, d) work arithmetically, so it
// loads, but one of the two "primes" found is not prime and validation must refuse it.
Bytes ThreePrimeKey() {
    CryptoPP::AutoSeededRandomPool rng;
    const auto prime = [&] {
        Integer p;
        p.GenerateRandom(rng, CryptoPP::MakeParameters("BitLength", 256)("RandomNumberType", Integer::PRIME));
        return p;
    };
    const Integer e(17);
    for (;;) {
        const Integer p = prime(), q = prime(), r = prime();
        const Integer one = Integer::One();
        const Integer lambda = CryptoPP::LCM(CryptoPP::LCM(p - one, q - one), r - one);
        if (CryptoPP::GCD(e, lambda) != one) continue;
        const Integer d = e.InverseMod(lambda);
        return PackedKey(kRSA, 2, RsaData(p * q * r, e, &d));
    }
}

class CryptoKeyRSATest : public fltest::CoreRuntime {};

TEST_F(CryptoKeyRSATest, GeneratedKeyHasBothPartsAndTheDefaultExponent) {
    const CryptoKeyRSA& key = SharedKey();
    EXPECT_EQ(key.GetKeyType(), KeyType::RSA);
    EXPECT_TRUE(key.IsDecryptionKey());
    EXPECT_FALSE(key.IsWrappingKey());
    EXPECT_FALSE(key.IsSymmetric());
    EXPECT_EQ(key.GetKeySize(), 256u);
    ASSERT_NE(key.GetPrivateFunction(), nullptr);
    EXPECT_EQ(key.GetPublicFunction()->GetPublicExponent(), Integer(17));
    EXPECT_EQ(key.GetPublicFunction()->GetModulus(), key.GetPrivateFunction()->GetModulus());
    EXPECT_EQ(key.GetPrivateFunction()->GetModulus().BitCount(), 2048u);
}

TEST_F(CryptoKeyRSATest, PublicExportHasNoPrivatePartAndImportsAsEncryptionOnlyKey) {
    const CryptoKeyRSA& key = SharedKey();
    const Bytes exported = ToBytes(key.ExportPublicKey());
    ASSERT_GE(exported.size(), 16u);
    EXPECT_EQ(U16At(exported, 0), 8u);
    EXPECT_EQ(U16At(exported, 2), exported.size() - 8);
    EXPECT_EQ(U16At(exported, 4), 0u);  // neither wrapping nor decryption
    EXPECT_EQ(U16At(exported, 6), kRSA);
    EXPECT_EQ(U16At(exported, 8), 8u);
    EXPECT_EQ(U16At(exported, 10), 256u);
    EXPECT_EQ(U16At(exported, 12), 1u);
    EXPECT_EQ(U16At(exported, 14), 0u);  // d length

    const auto imported = CryptoKeyFactory::ImportKey(ToWrapper(exported));
    const auto rsa = std::dynamic_pointer_cast<CryptoKeyRSA>(imported.as_nullable());
    ASSERT_NE(rsa, nullptr);
    EXPECT_FALSE(rsa->IsDecryptionKey());
    EXPECT_EQ(rsa->GetPrivateFunction(), nullptr);
    EXPECT_EQ(rsa->GetPublicFunction()->GetModulus(), key.GetPublicFunction()->GetModulus());
    EXPECT_EQ(rsa->GetKeySize(), 256u);
    // A key without its private part exports the same bytes either way.
    EXPECT_EQ(ToBytes(rsa->ExportKey()), exported);
    EXPECT_EQ(ToBytes(rsa->ExportPublicKey()), exported);
}

TEST_F(CryptoKeyRSATest, FullExportRoundTripsNEAndD) {
    const CryptoKeyRSA& key = SharedKey();
    const Bytes exported = ToBytes(key.ExportKey());
    EXPECT_EQ(U16At(exported, 4), 2u);
    EXPECT_EQ(U16At(exported, 6), kRSA);
    EXPECT_GT(U16At(exported, 14), 0u);

    const CryptoKeyRSA imported(ToWrapper(exported));
    EXPECT_TRUE(imported.IsDecryptionKey());
    EXPECT_FALSE(imported.IsWrappingKey());
    ASSERT_NE(imported.GetPrivateFunction(), nullptr);
    const auto& original = *key.GetPrivateFunction();
    const auto& copy = *imported.GetPrivateFunction();
    EXPECT_EQ(copy.GetModulus(), original.GetModulus());
    EXPECT_EQ(copy.GetPublicExponent(), original.GetPublicExponent());
    EXPECT_EQ(copy.GetPrivateExponent(), original.GetPrivateExponent());
    // The primes were recovered.
    EXPECT_EQ(copy.GetPrime1() * copy.GetPrime2(), original.GetModulus());
    EXPECT_EQ(ToBytes(imported.ExportKey()), exported);

    // The flags travel in the header: the same key marked as wrapping key comes back as one.
    Bytes wrapping = exported;
    SetU16At(wrapping, 4, 3);
    const CryptoKeyRSA wrappingKey(ToWrapper(wrapping));
    EXPECT_TRUE(wrappingKey.IsWrappingKey());
    EXPECT_EQ(U16At(ToBytes(wrappingKey.ExportPublicKey()), 4), 1u);
    EXPECT_EQ(U16At(ToBytes(wrappingKey.ExportKey()), 4), 3u);
}

TEST_F(CryptoKeyRSATest, MalformedKeyDataIsRejected) {
    const CryptoKeyRSA& key = SharedKey();
    const Bytes full = ToBytes(key.ExportKey());
    const Bytes pub = ToBytes(key.ExportPublicKey());
    const auto& priv = *key.GetPrivateFunction();

    Bytes flaggedWithoutD = pub;
    SetU16At(flaggedWithoutD, 4, 2);
    Bytes dWithoutFlag = full;
    SetU16At(dWithoutFlag, 4, 0);
    Bytes wrongLength = pub;
    SetU16At(wrongLength, 10, 255);
    Bytes evenExponent = pub;
    evenExponent.back() = 2;
    const Integer wrongD = priv.GetPrivateExponent() + Integer(2);
    const Integer one = Integer::One();
    // A prime modulus with an exponent pair that fits it: the search for two primes can only fail.
    const Integer primeD = Integer(17).InverseMod(priv.GetPrime1() - one);

    const struct {
        const char* name;
        Bytes packed;
        const char* message;
    } cases[] = {
        {"empty", {}, "StoredDataKeyRSA: empty key import"},
        {"bit 1 without d", flaggedWithoutD, "UnpackKey: invalid header"},
        {"d without bit 1", dWithoutFlag, "UnpackKey: invalid header"},
        {"short data", PackedKey(kRSA, 0, {8, 0, 1, 0}), "UnpackKey: not enought data"},
        {"lengths disagree", wrongLength, "UnpackKey: wrong length"},
        {"even exponent", evenExponent, "StoredDataKeyRSA: invalid public key"},
        {"wrong d", PackedKey(kRSA, 2, RsaData(priv.GetModulus(), priv.GetPublicExponent(), &wrongD)),
         "Could not load PrivateKey, error: \"InvertibleRSAFunction: input is not a valid RSA private key\""},
        // e = d = 1 sends an unbounded search for the primes round for ever; it must fail promptly.
        {"e = d = 1", PackedKey(kRSA, 2, RsaData(priv.GetModulus(), one, &one)),
         "Could not load PrivateKey, error: \"InvertibleRSAFunction: input is not a valid RSA private key\""},
        {"prime modulus", PackedKey(kRSA, 2, RsaData(priv.GetPrime1(), Integer(17), &primeD)),
         "Could not load PrivateKey, error: \"InvertibleRSAFunction: input is not a valid RSA private key\""},
        {"three-prime modulus", ThreePrimeKey(), "StoredDataKeyRSA: invalid private key"},
        {"AES type", PackedKey(2, 0, RsaData(priv.GetModulus(), priv.GetPublicExponent(), nullptr)),
         "StoredDataKey::GetKeyType: invalid keytype"},
    };
    for (const auto& c : cases) {
        const Failure failure = FailureOf([&] { CryptoKeyRSA imported(ToWrapper(c.packed)); });
        EXPECT_EQ(failure.message, c.message) << c.name;
        EXPECT_EQ(failure.code, 3) << c.name;
    }
}

TEST_F(CryptoKeyRSATest, GeneratedWrappingKeyAndNumbersTooLargeToPack) {
    const CryptoKeyRSA wrapping(true, flencrypt::RandomSource(), 1024);
    EXPECT_TRUE(wrapping.IsWrappingKey());
    EXPECT_EQ(wrapping.GetKeySize(), 128u);
    EXPECT_EQ(U16At(ToBytes(wrapping.ExportKey()), 4), 3u);
    EXPECT_EQ(U16At(ToBytes(wrapping.ExportPublicKey()), 4), 1u);

    // A public key whose modulus needs more than 65,535 bytes cannot be packed.
    class HugeKey : public CryptoKeyRSA {
    public:
        HugeKey() : CryptoKeyRSA(KeyType::RSA, false) {
            SetPublicNumbers(Integer::Power2(65536 * 8) + Integer::One(), Integer(17));
        }
    };
    const HugeKey huge;
    const Failure failure = FailureOf([&] { huge.ExportPublicKey(); });
    EXPECT_EQ(failure.message, "Key too large to pack (>65kb)");
    EXPECT_EQ(failure.code, 3);
}

}  // namespace
