#define CRYPTOPP_ENABLE_NAMESPACE_WEAK 1

#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/integer.h>
#include <cryptopp/md5.h>
#include <cryptopp/modes.h>
#include <cryptopp/nbtheory.h>
#include <cryptopp/osrng.h>
#include <cryptopp/pkcspad.h>
#include <cryptopp/queue.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <map>
#include <memory>
#include <numeric>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/Crypto/KeyMaterial/KeyMaterial.h"
#include "Core/Helper/Crypto/Legacy/CEncryption.h"
#include "Core/Helper/Frame/Crc32.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Std/Base64.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"
#include "Support/ScriptedRandomSource.h"

namespace {

using Bytes = std::vector<uint8_t>;
using flhelper::CEncryption;

Bytes Pattern(size_t length, uint8_t seed = 1) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 7);
    return bytes;
}

void PutU32(Bytes& bytes, size_t offset, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[offset + i] = static_cast<uint8_t>(value >> (8 * i));
}

uint32_t GetU32(const Bytes& bytes, size_t offset) {
    return static_cast<uint32_t>(bytes[offset]) | (static_cast<uint32_t>(bytes[offset + 1]) << 8) |
           (static_cast<uint32_t>(bytes[offset + 2]) << 16) |
           (static_cast<uint32_t>(bytes[offset + 3]) << 24);
}

std::string Hex(const Bytes& bytes) {
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text.push_back(kDigits[b >> 4]);
        text.push_back(kDigits[b & 15]);
    }
    return text;
}

Bytes ExportPrivate(uint32_t whichKey) {
    Bytes der(4096);
    uint32_t length = static_cast<uint32_t>(der.size());
    EXPECT_TRUE(CEncryption::ExportPrivateKey(whichKey, der.data(), length));
    der.resize(length);
    return der;
}

Bytes ExportPublic(uint32_t whichKey) {
    Bytes blob(CEncryption::kPublicKeyBlobSize);
    uint32_t length = static_cast<uint32_t>(blob.size());
    EXPECT_TRUE(CEncryption::ExportPublicKey(whichKey, blob.data(), length));
    return blob;
}

CryptoPP::RSA::PrivateKey DecodePrivate(const Bytes& der) {
    CryptoPP::RSA::PrivateKey key;
    CryptoPP::ArraySource source(der.data(), der.size(), true);
    key.BERDecode(source);
    return key;
}

Bytes EncodePrivate(const CryptoPP::RSA::PrivateKey& key) {
    CryptoPP::ByteQueue queue;
    key.DEREncode(queue);
    Bytes der(static_cast<size_t>(queue.MaxRetrievable()));
    queue.Get(der.data(), der.size());
    return der;
}

// The CryptoAPI private-key blob of a key: header, then every field least significant byte first.
Bytes PrivateKeyBlob(const CryptoPP::RSA::PrivateKey& key) {
    Bytes blob = {7, 2, 0, 0, 0x00, 0xA4, 0, 0, 'R', 'S', 'A', '2', 0, 0, 0, 0, 0, 0, 0, 0};
    PutU32(blob, 12, 1024);
    PutU32(blob, 16, static_cast<uint32_t>(key.GetPublicExponent().ConvertToLong()));
    const auto put = [&](const CryptoPP::Integer& value, size_t size) {
        Bytes field(size);
        value.Encode(field.data(), size);
        blob.insert(blob.end(), field.rbegin(), field.rend());
    };
    put(key.GetModulus(), 128);
    put(key.GetPrime1(), 64);
    put(key.GetPrime2(), 64);
    put(key.GetModPrime1PrivateExponent(), 64);
    put(key.GetModPrime2PrivateExponent(), 64);
    put(key.GetMultiplicativeInverseOfPrime2ModPrime1(), 64);
    put(key.GetPrivateExponent(), 128);
    return blob;
}

// The machine's key pairs are generated once per test program (slow under the sanitizers) and reinstalled
// before every test.
struct OwnKeyPairs {
    Bytes encryptionDer;
    Bytes signatureDer;
};

const OwnKeyPairs& SharedOwnKeys() {
    static const OwnKeyPairs keys = [] {
        CEncryption::GenerateKeyPair();
        return OwnKeyPairs{ExportPrivate(CEncryption::kEncryptionKey),
                           ExportPrivate(CEncryption::kSignatureKey)};
    }();
    return keys;
}

class CEncryptionTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        const OwnKeyPairs& keys = SharedOwnKeys();
        ASSERT_TRUE(CEncryption::SetPrivateKeys(
            keys.encryptionDer.data(), static_cast<uint32_t>(keys.encryptionDer.size()),
            keys.signatureDer.data(), static_cast<uint32_t>(keys.signatureDer.size())));
    }

    void TearDown() override {
        flencrypt::KeyMaterial::ResetForTests();
        CoreRuntime::TearDown();
    }

    // An object whose partner keys are the machine's own public keys, so it can talk to itself.
    static CEncryption SelfPartner() {
        CEncryption encryption;
        const Bytes encryptionBlob = ExportPublic(CEncryption::kEncryptionKey);
        const Bytes signatureBlob = ExportPublic(CEncryption::kSignatureKey);
        EXPECT_TRUE(encryption.ReadPartnerPublicKey(encryptionBlob.data(), CEncryption::kPublicKeyBlobSize));
        EXPECT_TRUE(
            encryption.ReadPartnerSignatureKey(signatureBlob.data(), CEncryption::kPublicKeyBlobSize));
        return encryption;
    }

    // SignAndEncrypt of the plaintext into a buffer of ample capacity; the blob.
    static Bytes SignedBlob(const CEncryption& encryption, const Bytes& plain) {
        Bytes buffer(plain.size() * 2 + 1024);
        std::copy(plain.begin(), plain.end(), buffer.begin());
        uint32_t length = static_cast<uint32_t>(plain.size());
        EXPECT_EQ(CEncryption::kSignAndEncryptOk,
                  encryption.SignAndEncrypt(buffer.data(), length, static_cast<uint32_t>(buffer.size())));
        buffer.resize(length);
        return buffer;
    }

    // DecryptAndVerify of a copy of the blob; the result code and the plaintext.
    static std::pair<int, Bytes> Open(const CEncryption& encryption, Bytes blob, bool verify = true) {
        uint32_t length = static_cast<uint32_t>(blob.size());
        const int result = encryption.DecryptAndVerify(blob.data(), length, verify);
        blob.resize(result == CEncryption::kDecryptAndVerifyOk ? length : 0);
        return {result, blob};
    }
};

// ----- Public-key blobs -----

TEST_F(CEncryptionTest, PublicKeyBlobNeedsMoreThanTheHeader) {
    fltest::LogCapture log;
    CryptoPP::RSA::PublicKey key;
    Bytes blob = Pattern(21);
    EXPECT_FALSE(CEncryption::ReadPublicKeyBlob(key, blob.data(), 20));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Failed: not enough data!"));
    EXPECT_FALSE(log.Contains(L"Key failed sanity check!"));

    log.Clear();
    // 21 bytes are read (a one-byte modulus) and then fail validation; the key stays set.
    EXPECT_FALSE(CEncryption::ReadPublicKeyBlob(key, blob.data(), 21));
    EXPECT_FALSE(log.Contains(L"Failed: not enough data!"));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Key failed sanity check!"));
    EXPECT_EQ(CryptoPP::Integer(static_cast<CryptoPP::word>(blob[20])), key.GetModulus());
    EXPECT_EQ(CryptoPP::Integer(static_cast<CryptoPP::word>(GetU32(blob, 16))), key.GetPublicExponent());
}

TEST_F(CEncryptionTest, GeneratedKeysExportAsLegacyBlobs) {
    fltest::LogCapture log;
    CEncryption::GenerateKeyPair();
    EXPECT_TRUE(log.Contains(LogLevelInfo, L"Generating new RSA private/public key pair"));

    for (const uint32_t whichKey : {CEncryption::kEncryptionKey, CEncryption::kSignatureKey, 7u}) {
        SCOPED_TRACE(whichKey);
        Bytes buffer(CEncryption::kPublicKeyBlobSize, 0xEE);
        uint32_t length = CEncryption::kPublicKeyBlobSize - 1;
        EXPECT_FALSE(CEncryption::ExportPublicKey(whichKey, buffer.data(), length));
        EXPECT_EQ(Bytes(CEncryption::kPublicKeyBlobSize, 0xEE), buffer);

        length = CEncryption::kPublicKeyBlobSize;
        ASSERT_TRUE(CEncryption::ExportPublicKey(whichKey, buffer.data(), length));
        EXPECT_EQ(CEncryption::kPublicKeyBlobSize, length);
        const uint8_t algorithm = whichKey == CEncryption::kSignatureKey ? 0x24 : 0xA4;
        const Bytes header = {0x06, 0x02, 0x00, 0x00, 0x00, algorithm, 0x00, 0x00, 'R',  'S',
                              'A',  '1',  0x00, 0x04, 0x00, 0x00,      0x11, 0x00, 0x00, 0x00};
        EXPECT_EQ(header, Bytes(buffer.begin(), buffer.begin() + 20));
        // The modulus is stored least significant byte first: a 1024-bit odd number.
        EXPECT_EQ(1, buffer[20] & 1);
        EXPECT_GE(buffer[147], 0x80);
        CryptoPP::RSA::PublicKey key;
        EXPECT_TRUE(CEncryption::ReadPublicKeyBlob(key, buffer.data(), length));
        EXPECT_EQ(1024u, key.GetModulus().BitCount());
    }
    EXPECT_NE(ExportPublic(CEncryption::kEncryptionKey), ExportPublic(CEncryption::kSignatureKey));
}

TEST_F(CEncryptionTest, PublicKeyChecksumIsTheByteSumOfBothBlobs) {
    const Bytes encryptionBlob = ExportPublic(CEncryption::kEncryptionKey);
    const Bytes signatureBlob = ExportPublic(CEncryption::kSignatureKey);
    const uint32_t expected = std::accumulate(encryptionBlob.begin(), encryptionBlob.end(), 0u) +
                              std::accumulate(signatureBlob.begin(), signatureBlob.end(), 0u);
    EXPECT_EQ(expected, CEncryption::GetPublicKeyChecksum());
}

// ----- Own private keys -----

TEST_F(CEncryptionTest, PrivateKeyExportIsTrueOnlyWhenTheBufferHadRoomToSpare) {
    const uint32_t checksum = CEncryption::GetPublicKeyChecksum();
    for (const uint32_t whichKey : {CEncryption::kEncryptionKey, CEncryption::kSignatureKey}) {
        SCOPED_TRACE(whichKey);
        const Bytes der = ExportPrivate(whichKey);
        ASSERT_GT(der.size(), 300u);

        Bytes exact(der.size(), 0);
        uint32_t length = static_cast<uint32_t>(exact.size());
        EXPECT_FALSE(CEncryption::ExportPrivateKey(whichKey, exact.data(), length));
        EXPECT_EQ(der.size(), length);
        EXPECT_EQ(der, exact);

        Bytes cut(der.size() - 10, 0);
        length = static_cast<uint32_t>(cut.size());
        EXPECT_FALSE(CEncryption::ExportPrivateKey(whichKey, cut.data(), length));
        EXPECT_EQ(cut.size(), length);
        EXPECT_TRUE(std::equal(cut.begin(), cut.end(), der.begin()));

        Bytes roomy(der.size() + 1, 0);
        length = static_cast<uint32_t>(roomy.size());
        EXPECT_TRUE(CEncryption::ExportPrivateKey(whichKey, roomy.data(), length));
        EXPECT_EQ(der.size(), length);
    }
    const Bytes encryptionDer = ExportPrivate(CEncryption::kEncryptionKey);
    const Bytes signatureDer = ExportPrivate(CEncryption::kSignatureKey);
    EXPECT_NE(encryptionDer, signatureDer);
    EXPECT_TRUE(CEncryption::SetPrivateKeys(encryptionDer.data(), static_cast<uint32_t>(encryptionDer.size()),
                                            signatureDer.data(), static_cast<uint32_t>(signatureDer.size())));
    EXPECT_EQ(checksum, CEncryption::GetPublicKeyChecksum());
    EXPECT_EQ(encryptionDer, ExportPrivate(CEncryption::kEncryptionKey));
}

TEST_F(CEncryptionTest, SetPrivateKeysReplacesBothOrNeither) {
    const uint32_t checksum = CEncryption::GetPublicKeyChecksum();
    const Bytes encryptionDer = ExportPrivate(CEncryption::kEncryptionKey);
    const Bytes signatureDer = ExportPrivate(CEncryption::kSignatureKey);
    const Bytes garbage = Pattern(200);
    // A key whose private exponent does not belong to its modulus decodes but fails validation.
    CryptoPP::RSA::PrivateKey broken = DecodePrivate(signatureDer);
    broken.SetPrivateExponent(broken.GetPrivateExponent() + 2);
    const Bytes brokenDer = EncodePrivate(broken);

    struct Case {
        const char* name;
        const Bytes* first;
        const Bytes* second;
        const wchar_t* logged;
    };
    // The signature key is a valid key of another pair: had it been installed as the encryption key, the
    // checksum would change.
    const Case cases[] = {
        {"valid first, garbage second", &signatureDer, &garbage, L"Encryption.SetPrivateKeys exception: "},
        {"garbage first", &garbage, &signatureDer, L"Encryption.SetPrivateKeys exception: "},
        {"valid first, invalid second", &signatureDer, &brokenDer,
         L"Validation of saved private key failed!"},
        {"invalid first", &brokenDer, &encryptionDer, L"Validation of saved private key failed!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fltest::LogCapture log;
        EXPECT_FALSE(CEncryption::SetPrivateKeys(c.first->data(), static_cast<uint32_t>(c.first->size()),
                                                 c.second->data(), static_cast<uint32_t>(c.second->size())));
        EXPECT_TRUE(log.Contains(LogLevelError, c.logged));
        EXPECT_EQ(checksum, CEncryption::GetPublicKeyChecksum());
        EXPECT_EQ(encryptionDer, ExportPrivate(CEncryption::kEncryptionKey));
        EXPECT_EQ(signatureDer, ExportPrivate(CEncryption::kSignatureKey));
    }
}

TEST_F(CEncryptionTest, WithoutOwnKeysEveryOwnKeyOperationFails) {
    CEncryption::ResetOwnKeysForTests();
    fltest::LogCapture log;
    Bytes buffer(256, 1);
    uint32_t length = static_cast<uint32_t>(buffer.size());
    EXPECT_FALSE(CEncryption::ExportPrivateKey(CEncryption::kEncryptionKey, buffer.data(), length));
    EXPECT_EQ(0u, length);
    length = 128;
    EXPECT_FALSE(CEncryption::RSADecrypt(buffer.data(), length));
    EXPECT_TRUE(log.Contains(LogLevelError, L"RSADecrypt: invalid private key"));
    length = 128;
    EXPECT_FALSE(CEncryption::CreateSignature(buffer.data(), 10, buffer.data() + 10, length));
}

// ----- RSA encryption and signatures -----

TEST_F(CEncryptionTest, RsaEncryptionRoundTripsInWholeBlocks) {
    const CEncryption encryption = SelfPartner();
    for (const size_t size : {size_t{0}, size_t{1}, size_t{117}, size_t{118}, size_t{300}}) {
        SCOPED_TRACE(size);
        const Bytes plain = Pattern(size);
        Bytes buffer(1024);
        std::copy(plain.begin(), plain.end(), buffer.begin());
        uint32_t length = static_cast<uint32_t>(size);
        ASSERT_TRUE(encryption.RSAEncrypt(buffer.data(), length, static_cast<uint32_t>(buffer.size())));
        EXPECT_EQ((size + 116) / 117 * 128, length);
        ASSERT_TRUE(CEncryption::RSADecrypt(buffer.data(), length));
        EXPECT_EQ(plain, Bytes(buffer.begin(), buffer.begin() + length));
    }
}

TEST_F(CEncryptionTest, RsaEncryptionRefusesAShortBufferOrAMissingKey) {
    const CEncryption encryption = SelfPartner();
    fltest::LogCapture log;
    const Bytes plain = Pattern(118);
    Bytes buffer(255);
    std::copy(plain.begin(), plain.end(), buffer.begin());
    const Bytes before = buffer;
    uint32_t length = 118;
    EXPECT_FALSE(encryption.RSAEncrypt(buffer.data(), length, 255));
    EXPECT_TRUE(log.Contains(LogLevelError, L"EncryptRSA: output buffer too small"));
    EXPECT_EQ(118u, length);
    EXPECT_EQ(before, buffer);

    const CEncryption noPartner;
    log.Clear();
    EXPECT_FALSE(noPartner.RSAEncrypt(buffer.data(), length, 255));
    EXPECT_EQ(before, buffer);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(CEncryptionTest, RsaBlocksTravelLeastSignificantByteFirst) {
    // A block encrypted the standard way (most significant byte first) must be reversed to decrypt.
    const CryptoPP::RSA::PrivateKey key = DecodePrivate(ExportPrivate(CEncryption::kEncryptionKey));
    const CryptoPP::RSAES<CryptoPP::PKCS1v15>::Encryptor encryptor{CryptoPP::RSA::PublicKey(key)};
    CryptoPP::AutoSeededRandomPool rng;
    const Bytes plain = Pattern(50);
    Bytes standardBlock(128);
    encryptor.Encrypt(rng, plain.data(), plain.size(), standardBlock.data());

    Bytes block = standardBlock;
    Bytes reversed(block.rbegin(), block.rend());
    uint32_t length = 128;
    ASSERT_TRUE(CEncryption::RSADecrypt(reversed.data(), length));
    EXPECT_EQ(plain, Bytes(reversed.begin(), reversed.begin() + length));

    fltest::LogCapture log;
    length = 128;
    EXPECT_FALSE(CEncryption::RSADecrypt(block.data(), length));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Encryption.RSADecrypt exception: "));

    // A trailing partial block cannot decrypt.
    log.Clear();
    Bytes partial(standardBlock.rbegin(), standardBlock.rend());
    partial.resize(200, 0);
    length = 200;
    EXPECT_FALSE(CEncryption::RSADecrypt(partial.data(), length));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Encryption.RSADecrypt exception: "));

    length = 0;
    EXPECT_TRUE(CEncryption::RSADecrypt(nullptr, length));
    EXPECT_EQ(0u, length);
}

TEST_F(CEncryptionTest, SignaturesVerifyWithoutChangingTheCallersBytes) {
    const CEncryption encryption = SelfPartner();
    const Bytes data = Pattern(77);
    Bytes signature(200, 0);
    uint32_t signatureLength = 127;
    EXPECT_FALSE(CEncryption::CreateSignature(data.data(), 77, signature.data(), signatureLength));
    EXPECT_EQ(0u, signatureLength);
    signatureLength = static_cast<uint32_t>(signature.size());
    ASSERT_TRUE(CEncryption::CreateSignature(data.data(), 77, signature.data(), signatureLength));
    ASSERT_EQ(128u, signatureLength);
    signature.resize(128);

    // The standard MD5 signature, reversed.
    const CryptoPP::RSASS<CryptoPP::PKCS1v15, CryptoPP::Weak::MD5>::Verifier verifier{
        CryptoPP::RSA::PublicKey(DecodePrivate(ExportPrivate(CEncryption::kSignatureKey)))};
    const Bytes standard(signature.rbegin(), signature.rend());
    EXPECT_TRUE(verifier.VerifyMessage(data.data(), data.size(), standard.data(), standard.size()));

    const Bytes copy = signature;
    EXPECT_TRUE(encryption.VerifySignature(data.data(), 77, signature.data(), 128));
    EXPECT_TRUE(encryption.VerifySignature(data.data(), 77, signature.data(), 128));
    EXPECT_EQ(copy, signature);

    fltest::LogCapture log;
    EXPECT_FALSE(encryption.VerifySignature(data.data(), 76, signature.data(), 128));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Failed to verify signature!"));
    EXPECT_FALSE(encryption.VerifySignature(data.data(), 77, signature.data(), 127));

    log.Clear();
    const CEncryption noPartner;
    EXPECT_FALSE(noPartner.VerifySignature(data.data(), 77, signature.data(), 128));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Invalid signature key"));
}

// ----- Signed-and-encrypted blobs -----

TEST_F(CEncryptionTest, SignAndEncryptRoundTrips) {
    const CEncryption encryption = SelfPartner();
    for (const auto& [size, blobSize] :
         std::map<size_t, size_t>{{1, 264}, {117, 264}, {118, 392}, {300, 520}}) {
        SCOPED_TRACE(size);
        const Bytes plain = Pattern(size, static_cast<uint8_t>(size));
        const Bytes blob = SignedBlob(encryption, plain);
        ASSERT_EQ(blobSize, blob.size());
        const uint32_t cipherLength = GetU32(blob, 0);
        EXPECT_EQ(blobSize - 136, cipherLength);
        EXPECT_EQ(128u, GetU32(blob, 4 + cipherLength));
        // The signature covers the ciphertext exactly as sent.
        EXPECT_TRUE(
            encryption.VerifySignature(blob.data() + 4, cipherLength, blob.data() + 8 + cipherLength, 128));

        const auto [result, opened] = Open(encryption, blob);
        EXPECT_EQ(CEncryption::kDecryptAndVerifyOk, result);
        EXPECT_EQ(plain, opened);
    }
}

TEST_F(CEncryptionTest, SignAndEncryptReportsWhatFailed) {
    const CEncryption encryption = SelfPartner();
    const Bytes plain = Pattern(10);
    struct Case {
        uint32_t capacity;
        int expected;
    };
    // 10 + 4 bytes fit only from 14 on; the ciphertext needs 4 + 128; the signature 8 + 128 + 128.
    for (const Case c : {Case{13, 2}, Case{131, 2}, Case{132, 5}, Case{135, 5}, Case{263, 5}, Case{264, 1}}) {
        SCOPED_TRACE(c.capacity);
        Bytes buffer(std::max<size_t>(c.capacity, 10));
        std::copy(plain.begin(), plain.end(), buffer.begin());
        uint32_t length = 10;
        EXPECT_EQ(c.expected, encryption.SignAndEncrypt(buffer.data(), length, c.capacity));
        EXPECT_EQ(c.expected == 1 ? 264u : 10u, length);
    }

    const CEncryption noPartner;
    Bytes buffer(1024);
    uint32_t length = 10;
    EXPECT_EQ(2, noPartner.SignAndEncrypt(buffer.data(), length, 1024));
}

TEST_F(CEncryptionTest, DecryptAndVerifyRefusesMalformedBlobs) {
    const CEncryption encryption = SelfPartner();
    const Bytes blob = SignedBlob(encryption, Pattern(40));  // 4 + 128 + 4 + 128
    ASSERT_EQ(264u, blob.size());

    const auto with = [&](auto change) {
        Bytes copy = blob;
        change(copy);
        return copy;
    };
    const std::map<std::string, Bytes> cases = {
        {"shorter than a length", Bytes(blob.begin(), blob.begin() + 3)},
        {"no ciphertext", with([](Bytes& b) { PutU32(b, 0, 0); })},
        {"ciphertext beyond the data", with([](Bytes& b) { PutU32(b, 0, 261); })},
        {"no room for the signature length", Bytes(blob.begin(), blob.begin() + 135)},
        {"signature beyond the data", with([](Bytes& b) { PutU32(b, 132, 129); })},
        {"signature of 100 bytes", with([](Bytes& b) {
             PutU32(b, 132, 100);
             b.resize(236);
         })},
        {"signature of 0 bytes", with([](Bytes& b) {
             PutU32(b, 132, 0);
             b.resize(136);
         })},
        {"tampered signature", with([](Bytes& b) { b[200] ^= 1; })},
        {"tampered ciphertext", with([](Bytes& b) { b[10] ^= 1; })},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        const auto [result, opened] = Open(encryption, bytes);
        EXPECT_EQ(CEncryption::kDecryptAndVerifyFailed, result);
    }

    // Without verification the signature field is only length-checked: any length that fits the blob, 0
    // too, opens; one beyond the bytes left still fails.
    const std::map<std::string, int> unverifiedCases = {
        {"tampered signature", CEncryption::kDecryptAndVerifyOk},
        {"signature of 100 bytes", CEncryption::kDecryptAndVerifyOk},
        {"signature of 0 bytes", CEncryption::kDecryptAndVerifyOk},
        {"signature beyond the data", CEncryption::kDecryptAndVerifyFailed},
    };
    for (const auto& [name, expected] : unverifiedCases) {
        SCOPED_TRACE(name);
        const auto [result, plain] = Open(encryption, cases.at(name), false);
        EXPECT_EQ(expected, result);
        if (expected == CEncryption::kDecryptAndVerifyOk) {
            EXPECT_EQ(Pattern(40), plain);
        }
    }

    // A longer signature field is accepted: its bytes are reversed as a whole and the first 128 used.
    Bytes longer = blob;
    longer.insert(longer.begin() + 136, {0xAA, 0xBB});
    PutU32(longer, 132, 130);
    EXPECT_EQ(CEncryption::kDecryptAndVerifyOk, Open(encryption, longer).first);
}

TEST_F(CEncryptionTest, ThreadsShareTheOwnKeysAndTheRandomGenerator) {
    std::vector<std::thread> threads;
    std::atomic<int> opened{0};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&, t] {
            const CEncryption encryption = SelfPartner();
            for (int i = 0; i < 5; ++i) {
                const Bytes plain = Pattern(150, static_cast<uint8_t>(t * 10 + i));
                if (Open(encryption, SignedBlob(encryption, plain)).second == plain) ++opened;
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(20, opened.load());
}

TEST_F(CEncryptionTest, CopiesCarryThePartnerKeys) {
    const CEncryption original = SelfPartner();
    const CEncryption copy(original);  // NOLINT(performance-unnecessary-copy-initialization)
    CEncryption assigned;
    assigned = original;
    const Bytes plain = Pattern(20);
    EXPECT_EQ(plain, Open(copy, SignedBlob(original, plain)).second);
    EXPECT_EQ(plain, Open(original, SignedBlob(assigned, plain)).second);
}

// ----- Built-in partner keys -----

TEST_F(CEncryptionTest, BuiltInPartnerKeysComeFromTheKeyMaterial) {
    using flencrypt::KeyMaterial;
    flencrypt::KeyMaterial::SetEntriesForTests({
        {KeyMaterial::LegacyPartnerKeyBlobName(0, false), Hex(ExportPublic(CEncryption::kEncryptionKey))},
        {KeyMaterial::LegacyPartnerKeyBlobName(1, false), Hex(ExportPublic(CEncryption::kSignatureKey))},
        {KeyMaterial::LegacyPartnerKeyBlobName(0, true), Hex(Pattern(148))},
    });
    EXPECT_EQ("LegacyPartnerKey.Production.Encryption", KeyMaterial::LegacyPartnerKeyBlobName(0, false));
    EXPECT_EQ("LegacyPartnerKey.Test.Signature", KeyMaterial::LegacyPartnerKeyBlobName(1, true));

    CEncryption production;
    EXPECT_TRUE(production.LoadBuiltInPartnerKeys(false));
    const Bytes plain = Pattern(60);
    EXPECT_EQ(plain, Open(production, SignedBlob(production, plain)).second);

    fltest::LogCapture log;
    CEncryption test;
    EXPECT_FALSE(test.LoadBuiltInPartnerKeys(true));
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"CEncryption::LoadBuiltInPartnerKeys(): no test master keys configured"));

    // Upper-case digits are read; a blob of the wrong size or text that is no hexadecimal is not.
    std::string upper = Hex(ExportPublic(CEncryption::kSignatureKey));
    std::transform(upper.begin(), upper.end(), upper.begin(), [](char c) { return std::toupper(c); });
    const std::string encryptionHex = Hex(ExportPublic(CEncryption::kEncryptionKey));
    const std::string notHex = "zz" + encryptionHex.substr(2);
    const std::string shortHex = encryptionHex.substr(2);
    for (const std::string* encryptionEntry : {&encryptionHex, &notHex, &shortHex}) {
        flencrypt::KeyMaterial::SetEntriesForTests({
            {KeyMaterial::LegacyPartnerKeyBlobName(0, true), *encryptionEntry},
            {KeyMaterial::LegacyPartnerKeyBlobName(1, true), upper},
        });
        log.Clear();
        const bool valid = encryptionEntry == &encryptionHex;
        EXPECT_EQ(valid, test.LoadBuiltInPartnerKeys(true));
        EXPECT_EQ(!valid, log.Contains(LogLevelError,
                                       L"KeyMaterial::GetLegacyPartnerKeyBlob: "
                                       L"LegacyPartnerKey.Test.Encryption is not 148 bytes in hexadecimal"));
        EXPECT_FALSE(log.Contains(std::wstring(shortHex.begin(), shortHex.begin() + 40)));
    }

    // A blob whose key does not validate makes the load fail although the other key is good.
    Bytes broken = ExportPublic(CEncryption::kEncryptionKey);
    broken[20] ^= 1;  // an even modulus
    flencrypt::KeyMaterial::SetEntriesForTests({
        {KeyMaterial::LegacyPartnerKeyBlobName(0, false), Hex(broken)},
        {KeyMaterial::LegacyPartnerKeyBlobName(1, false), upper},
    });
    log.Clear();
    EXPECT_FALSE(test.LoadBuiltInPartnerKeys(false));
    EXPECT_TRUE(log.Contains(LogLevelError, L"Key failed sanity check!"));
}

// ----- Session chunks and encrypted buddy commands -----

TEST_F(CEncryptionTest, SessionChunksAreAes128CbcWithAZeroIv) {
    // AES-128 known answer (FIPS-197 / SP 800-38A): with a zero IV the first CBC block is the ECB block.
    const Bytes key = {0x2b, 0x7e, 0x15, 0x16, 0x28, 0xae, 0xd2, 0xa6,
                       0xab, 0xf7, 0x15, 0x88, 0x09, 0xcf, 0x4f, 0x3c};
    Bytes block = {0x6b, 0xc1, 0xbe, 0xe2, 0x2e, 0x40, 0x9f, 0x96,
                   0xe9, 0x3d, 0x7e, 0x11, 0x73, 0x93, 0x17, 0x2a};
    const Bytes plain = block;
    ASSERT_TRUE(CEncryption::EncryptSessionChunk(block.data(), 16, key.data()));
    EXPECT_EQ("3ad77bb40d7a3660a89ecaf32466ef97", Hex(block));
    ASSERT_TRUE(CEncryption::DecryptSessionChunk(block.data(), 16, key.data()));
    EXPECT_EQ(plain, block);

    Bytes longer = Pattern(48);
    ASSERT_TRUE(CEncryption::EncryptSessionChunk(longer.data(), 48, key.data()));
    ASSERT_TRUE(CEncryption::DecryptSessionChunk(longer.data(), 48, key.data()));
    EXPECT_EQ(Pattern(48), longer);

    Bytes odd = Pattern(17);
    for (const uint32_t length : {1u, 15u, 17u}) {
        EXPECT_FALSE(CEncryption::EncryptSessionChunk(odd.data(), length, key.data()));
        EXPECT_FALSE(CEncryption::DecryptSessionChunk(odd.data(), length, key.data()));
    }
    EXPECT_FALSE(CEncryption::EncryptSessionChunk(odd.data(), 16, nullptr));
    EXPECT_EQ(Pattern(17), odd);
    EXPECT_TRUE(CEncryption::EncryptSessionChunk(nullptr, 0, key.data()));
}

TEST_F(CEncryptionTest, DeCryptBCommandTakesTheRsaPathForWholeBlocks) {
    const CEncryption encryption = SelfPartner();
    const Bytes sessionKey = Pattern(16, 99);
    const Bytes plain = Pattern(200);
    Bytes buffer(256);
    std::copy(plain.begin(), plain.end(), buffer.begin());
    uint32_t length = 200;
    ASSERT_TRUE(encryption.RSAEncrypt(buffer.data(), length, 256));
    ASSERT_EQ(256u, length);
    uint8_t* data = buffer.data();
    ASSERT_TRUE(CEncryption::DeCryptBCommand(data, length, sessionKey.data()));
    EXPECT_EQ(buffer.data(), data);
    EXPECT_EQ(plain, Bytes(data, data + length));

    fltest::LogCapture log;
    Bytes garbage = Pattern(128);
    data = garbage.data();
    length = 128;
    EXPECT_FALSE(CEncryption::DeCryptBCommand(data, length, nullptr));
    EXPECT_TRUE(log.Contains(LogLevelCritical,
                             L"CEncryption::DeCryptBCommand(): decrypt CMD_BUDDY_ENCRYPTED failed!"));
}

TEST_F(CEncryptionTest, DeCryptBCommandChecksSessionChunks) {
    const Bytes sessionKey = Pattern(16, 99);
    const Bytes plain = Pattern(32, 5);
    Bytes chunk(36);
    PutU32(chunk, 0, flhelper::ComputeCrc32(plain.data(), plain.size()));
    std::copy(plain.begin(), plain.end(), chunk.begin() + 4);
    ASSERT_TRUE(CEncryption::EncryptSessionChunk(chunk.data() + 4, 32, sessionKey.data()));

    Bytes buffer = chunk;
    uint8_t* data = buffer.data();
    uint32_t length = 36;
    ASSERT_TRUE(CEncryption::DeCryptBCommand(data, length, sessionKey.data()));
    EXPECT_EQ(buffer.data() + 4, data);
    EXPECT_EQ(plain, Bytes(data, data + length));

    fltest::LogCapture log;
    buffer = chunk;
    buffer[0] ^= 1;
    const uint32_t received = GetU32(buffer, 0);
    data = buffer.data();
    length = 36;
    EXPECT_FALSE(CEncryption::DeCryptBCommand(data, length, sessionKey.data()));
    const std::wstring expected = L"CEncryption::DeCryptBCommand(): decrypt checksum error, dataChecksum = " +
                                  std::to_wstring(GetU32(chunk, 0)) + L" checksum = " +
                                  std::to_wstring(received);
    EXPECT_TRUE(log.Contains(LogLevelError, expected));
}

TEST_F(CEncryptionTest, DeCryptBCommandRefusesWhatItCannotDecrypt) {
    const Bytes sessionKey = Pattern(16, 99);
    struct Case {
        uint32_t length;
        bool withKey;
        int level;
        std::wstring logged;
    };
    const Case cases[] = {
        {20, false, LogLevelCritical, L"CEncryption::DeCryptBCommand(): sessionKey is NULL"},
        {3, true, LogLevelError, L"CEncryption::DeCryptBCommand(): not enough data, len = 3"},
        {4, true, LogLevelError,
         L"CEncryption::DeCryptBCommand(): encrypted data is not a positive multiple"},
        {21, true, LogLevelError,
         L"CEncryption::DeCryptBCommand(): encrypted data is not a positive multiple"},
        {131, true, LogLevelError,
         L"CEncryption::DeCryptBCommand(): encrypted data is not a positive multiple"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        fltest::LogCapture log;
        const Bytes original = Pattern(c.length);
        Bytes buffer = original;
        uint8_t* data = buffer.data();
        uint32_t length = c.length;
        EXPECT_FALSE(CEncryption::DeCryptBCommand(data, length, c.withKey ? sessionKey.data() : nullptr));
        EXPECT_TRUE(log.Contains(c.level, c.logged));
        EXPECT_EQ(buffer.data(), data);
        EXPECT_EQ(c.length, length);
        EXPECT_EQ(original, buffer);
    }
}

// ----- Control data -----

class ControlDataTest : public CEncryptionTest {
protected:
    void SetUp() override {
        CEncryptionTest::SetUp();
        m_key = DecodePrivate(ExportPrivate(CEncryption::kEncryptionKey));
        m_blob = PrivateKeyBlob(m_key);
    }

    // The base64 text of the standard (most significant byte first) encryption of the bytes.
    std::wstring Encrypt(const std::string& plain) const {
        const CryptoPP::RSAES<CryptoPP::PKCS1v15>::Encryptor encryptor{CryptoPP::RSA::PublicKey(m_key)};
        CryptoPP::AutoSeededRandomPool rng;
        Bytes block(128);
        encryptor.Encrypt(rng, reinterpret_cast<const uint8_t*>(plain.data()), plain.size(), block.data());
        return flstd::Base64Encode(block.data(), block.size());
    }

    CryptoPP::RSA::PrivateKey m_key;
    Bytes m_blob;
};

TEST_F(ControlDataTest, DecryptsUtf8Text) {
    std::wstring output = L"old";
    ASSERT_TRUE(CEncryption::DecryptControlData(Encrypt("p\xC3\xA4ss w\xC3\xB6rd"), output, m_blob.data(),
                                                static_cast<uint32_t>(m_blob.size())));
    EXPECT_EQ(L"p\u00E4ss w\u00F6rd", output);

    CryptoPP::RSA::PrivateKey imported;
    EXPECT_TRUE(
        CEncryption::ImportPrivateKeyBlob(imported, m_blob.data(), static_cast<uint32_t>(m_blob.size())));
    EXPECT_EQ(m_key.GetModulus(), imported.GetModulus());
    EXPECT_EQ(m_key.GetPrivateExponent(), imported.GetPrivateExponent());
}

TEST_F(ControlDataTest, InvalidUtf8IsAFailure) {
    fltest::LogCapture log;
    std::wstring output = L"old";
    EXPECT_FALSE(CEncryption::DecryptControlData(Encrypt("ab\xFF\xFE"), output, m_blob.data(),
                                                 static_cast<uint32_t>(m_blob.size())));
    EXPECT_TRUE(output.empty());
    EXPECT_TRUE(log.Contains(LogLevelError, L"DecryptControlData: Utf82WStringEC failed"));
}

TEST_F(ControlDataTest, RefusesBadKeyBlobsAndThrowsForBadCiphertext) {
    fltest::LogCapture log;
    std::wstring output;
    const std::wstring text = Encrypt("secret");
    // Every truncation of the blob is refused, down to the header.
    for (const size_t length :
         {size_t{0}, size_t{19}, size_t{20}, size_t{147}, size_t{148}, m_blob.size() - 1}) {
        SCOPED_TRACE(length);
        CryptoPP::RSA::PrivateKey key;
        EXPECT_FALSE(CEncryption::ImportPrivateKeyBlob(key, m_blob.data(), static_cast<uint32_t>(length)));
        log.Clear();
        EXPECT_FALSE(
            CEncryption::DecryptControlData(text, output, m_blob.data(), static_cast<uint32_t>(length)));
        EXPECT_TRUE(log.Contains(LogLevelError, L"Could not parse private key BLOB"));
    }
    Bytes inconsistent = m_blob;
    inconsistent.back() ^= 0x40;  // private exponent
    CryptoPP::RSA::PrivateKey key;
    EXPECT_FALSE(CEncryption::ImportPrivateKeyBlob(key, inconsistent.data(),
                                                   static_cast<uint32_t>(inconsistent.size())));

    const uint32_t blobLength = static_cast<uint32_t>(m_blob.size());
    // Zero decrypts to a block without the padding; all ones lies beyond the modulus.
    for (const uint8_t fill : {uint8_t{0x00}, uint8_t{0xFF}}) {
        const Bytes bad(128, fill);
        EXPECT_THROW(CEncryption::DecryptControlData(flstd::Base64Encode(bad.data(), bad.size()), output,
                                                     m_blob.data(), blobLength),
                     CryptoPP::Exception);
    }
    EXPECT_THROW(CEncryption::DecryptControlData(L"c2hvcnQ=", output, m_blob.data(), blobLength),
                 CryptoPP::Exception);
}

TEST_F(CEncryptionTest, RandomIvsAreSixteenFreshBytes) {
    const flstd::ByteArrayWrapper first = CEncryption::CreateRandomIV();
    const flstd::ByteArrayWrapper second = CEncryption::CreateRandomIV();
    EXPECT_EQ(16u, first.GetLength());
    EXPECT_EQ(16u, second.GetLength());
    EXPECT_NE(first, second);
}

TEST_F(CEncryptionTest, PaddingFromAScriptedSourceGivesTheBlockComputedByHand) {
    // Every padding byte comes out as 0x11, whether the scheme draws it as a word or as block bytes.
    const auto source =
        std::make_shared<fltest::ScriptedRandomSource>(Bytes{0x11}, std::vector<uint32_t>{0x11});
    CEncryption encryption(source);
    const Bytes publicBlob = ExportPublic(CEncryption::kEncryptionKey);
    ASSERT_TRUE(encryption.ReadPartnerPublicKey(publicBlob.data(), CEncryption::kPublicKeyBlobSize));

    // EM = 00 02, 122 bytes 0x11, 00, "abc"; c = EM^e mod n, 128 bytes big-endian, then reversed. n and e
    // are read from the blob: modulus least significant byte first at 20, exponent at 16.
    Bytes em = {0x00, 0x02};
    em.insert(em.end(), 128 - 3 - 3, 0x11);
    em.insert(em.end(), {0x00, 'a', 'b', 'c'});
    ASSERT_EQ(em.size(), 128u);
    const CryptoPP::Integer n(publicBlob.data() + 20, 128, CryptoPP::Integer::UNSIGNED,
                              CryptoPP::LITTLE_ENDIAN_ORDER);
    const CryptoPP::Integer e(publicBlob.data() + 16, 4, CryptoPP::Integer::UNSIGNED,
                              CryptoPP::LITTLE_ENDIAN_ORDER);
    const CryptoPP::Integer c =
        a_exp_b_mod_c(CryptoPP::Integer(em.data(), em.size(), CryptoPP::Integer::UNSIGNED), e, n);
    Bytes expected(128);
    c.Encode(expected.data(), expected.size(), CryptoPP::Integer::UNSIGNED);
    std::reverse(expected.begin(), expected.end());

    Bytes buffer = {'a', 'b', 'c'};
    buffer.resize(128);
    uint32_t length = 3;
    ASSERT_TRUE(encryption.RSAEncrypt(buffer.data(), length, 128));
    ASSERT_EQ(length, 128u);
    EXPECT_EQ(buffer, expected);

    // A copy pads from the same source; the own key opens the block.
    const CEncryption copy(encryption);
    Bytes again = {'a', 'b', 'c'};
    again.resize(128);
    length = 3;
    ASSERT_TRUE(copy.RSAEncrypt(again.data(), length, 128));
    EXPECT_EQ(again, expected);
    ASSERT_TRUE(CEncryption::RSADecrypt(again.data(), length));
    EXPECT_EQ(Bytes(again.begin(), again.begin() + length), (Bytes{'a', 'b', 'c'}));

    // For the check outside the test program: the private key (PKCS #8) and the block as sent.
    Bytes privateKey(2048);
    uint32_t privateLength = static_cast<uint32_t>(privateKey.size());
    ASSERT_TRUE(CEncryption::ExportPrivateKey(CEncryption::kEncryptionKey, privateKey.data(), privateLength));
    privateKey.resize(privateLength);
    const auto hex = [](const Bytes& bytes) {
        std::string text;
        for (const uint8_t b : bytes) text += "0123456789abcdef"[b >> 4], text += "0123456789abcdef"[b & 15];
        return text;
    };
    RecordProperty("privateKeyPkcs8", hex(privateKey));
    RecordProperty("block", hex(expected));
}

}  // namespace
