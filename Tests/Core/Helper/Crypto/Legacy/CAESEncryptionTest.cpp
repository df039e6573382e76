#include <cryptopp/sha.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Legacy/CAESEncryption.h"
#include "Core/Helper/Logging/Logging.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using Bytes = std::vector<uint8_t>;
using flhelper::CAESEncryption;

Bytes Pattern(size_t length, uint8_t seed = 1) {
    Bytes bytes(length);
    for (size_t i = 0; i < length; ++i) bytes[i] = static_cast<uint8_t>(seed + i * 13);
    return bytes;
}

Bytes FromHex(const std::string& hex) {
    Bytes bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

Bytes ExportSend(const CAESEncryption& aes) {
    Bytes blob(64, 0);
    uint32_t length = static_cast<uint32_t>(blob.size());
    if (!aes.ExportSendKey(blob.data(), length)) return {};
    blob.resize(length);
    return blob;
}

Bytes ExportReceive(const CAESEncryption& aes) {
    Bytes blob(64, 0);
    uint32_t length = static_cast<uint32_t>(blob.size());
    if (!aes.ExportReceiveKey(blob.data(), length)) return {};
    blob.resize(length);
    return blob;
}

Bytes Encrypt(CAESEncryption& aes, Bytes data, uint64_t resync = 0) {
    EXPECT_TRUE(aes.EncryptData(data.data(), static_cast<uint32_t>(data.size()), resync));
    return data;
}

using CAESEncryptionTest = fltest::CoreRuntime;

TEST_F(CAESEncryptionTest, SessionKeyBlobsAreExactly48Bytes) {
    CAESEncryption aes;
    EXPECT_EQ(32u, aes.GetKeySize());
    EXPECT_EQ(16u, aes.GetBlockSize());
    EXPECT_TRUE(ExportSend(aes).empty());
    EXPECT_TRUE(ExportReceive(aes).empty());

    const Bytes blob = Pattern(49);
    for (const uint32_t length : {0u, 47u, 49u}) {
        SCOPED_TRACE(length);
        fltest::LogCapture log;
        EXPECT_FALSE(aes.ImportSendKey(blob.data(), length));
        EXPECT_FALSE(aes.ImportReceiveKey(blob.data(), length));
        EXPECT_EQ(2u, log.Count(L"Reading session key failed: not enough data"));
        EXPECT_TRUE(log.Contains(LogLevelInfo, L"Reading session key failed: not enough data"));
    }

    const Bytes sendBlob(blob.begin(), blob.begin() + 48);
    const Bytes receiveBlob = Pattern(48, 77);
    ASSERT_TRUE(aes.ImportSendKey(sendBlob.data(), 48));
    ASSERT_TRUE(aes.ImportReceiveKey(receiveBlob.data(), 48));
    EXPECT_EQ(sendBlob, ExportSend(aes));
    EXPECT_EQ(receiveBlob, ExportReceive(aes));

    // A bad blob leaves the state as it was.
    EXPECT_FALSE(aes.ImportSendKey(blob.data(), 47));
    EXPECT_EQ(sendBlob, ExportSend(aes));

    Bytes small(48, 0xEE);
    uint32_t length = 47;
    EXPECT_FALSE(aes.ExportSendKey(small.data(), length));
    EXPECT_FALSE(aes.ExportReceiveKey(small.data(), length));
    EXPECT_EQ(Bytes(48, 0xEE), small);
}

TEST_F(CAESEncryptionTest, IsAes256InOfbMode) {
    // SP 800-38A F.4.5 (OFB-AES256.Encrypt), first two blocks.
    const Bytes blob = FromHex(
        "603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4"
        "000102030405060708090a0b0c0d0e0f");
    const Bytes plain = FromHex("6bc1bee22e409f96e93d7e117393172aae2d8a571e03ac9c9eb76fac45af8e51");
    const Bytes cipher = FromHex("dc7e84bfda79164b7ecd8486985d38604febdc6740d20b3ac88f6ad82a4fb08d");
    CAESEncryption aes;
    ASSERT_TRUE(aes.ImportSendKey(blob.data(), 48));
    ASSERT_TRUE(aes.ImportReceiveKey(blob.data(), 48));
    EXPECT_EQ(cipher, Encrypt(aes, plain));
    Bytes data = cipher;
    ASSERT_TRUE(aes.DecryptData(data.data(), static_cast<uint32_t>(data.size()), 0));
    EXPECT_EQ(plain, data);

    // A resync value replaces the IV's first 8 bytes, little-endian.
    Bytes other = blob;
    std::fill(other.begin() + 32, other.begin() + 40, 0xAB);
    CAESEncryption resynced;
    ASSERT_TRUE(resynced.ImportSendKey(other.data(), 48));
    EXPECT_NE(cipher, Encrypt(resynced, plain));
    EXPECT_EQ(cipher, Encrypt(resynced, plain, 0x0706050403020100ull));
}

TEST_F(CAESEncryptionTest, TwoObjectsFromOneBlobTalkToEachOther) {
    const Bytes blob = Pattern(48);
    CAESEncryption sender;
    CAESEncryption receiver;
    ASSERT_TRUE(sender.ImportSendKey(blob.data(), 48));
    ASSERT_TRUE(sender.ImportReceiveKey(blob.data(), 48));
    ASSERT_TRUE(receiver.ImportSendKey(blob.data(), 48));
    ASSERT_TRUE(receiver.ImportReceiveKey(blob.data(), 48));

    const Bytes plain = Pattern(100, 9);
    const Bytes first = Encrypt(sender, plain);
    const Bytes second = Encrypt(sender, plain);
    EXPECT_NE(plain, first);
    EXPECT_NE(first, second);  // the key stream goes on

    for (const Bytes& cipher : {first, second}) {
        Bytes data = cipher;
        ASSERT_TRUE(receiver.DecryptData(data.data(), static_cast<uint32_t>(data.size()), 0));
        EXPECT_EQ(plain, data);
    }

    const Bytes resyncedFirst = Encrypt(sender, plain, 42);
    const Bytes resyncedSecond = Encrypt(sender, plain, 42);
    EXPECT_EQ(resyncedFirst, resyncedSecond);
    Bytes data = resyncedFirst;
    ASSERT_TRUE(receiver.DecryptData(data.data(), static_cast<uint32_t>(data.size()), 42));
    EXPECT_EQ(plain, data);
}

TEST_F(CAESEncryptionTest, ClonesShareTheKeyStream) {
    const Bytes blob = Pattern(48, 3);
    const Bytes plain = Pattern(20, 4);
    CAESEncryption reference;
    ASSERT_TRUE(reference.ImportSendKey(blob.data(), 48));
    const Bytes whole = Encrypt(reference, plain);

    CAESEncryption original;
    ASSERT_TRUE(original.ImportSendKey(blob.data(), 48));
    const std::shared_ptr<flhelper::CSymmetricEncryption> clone = original.Clone();
    ASSERT_NE(nullptr, dynamic_cast<CAESEncryption*>(clone.get()));
    Bytes data = plain;
    ASSERT_TRUE(original.EncryptData(data.data(), 10, 0));
    ASSERT_TRUE(clone->EncryptData(data.data() + 10, 10, 0));
    EXPECT_EQ(whole, data);

    // An import on the clone installs a new cipher there only.
    const Bytes otherBlob = Pattern(48, 8);
    ASSERT_TRUE(clone->ImportSendKey(otherBlob.data(), 48));
    EXPECT_EQ(blob, ExportSend(original));
    const CAESEncryption copy(original);
    EXPECT_EQ(blob, ExportSend(copy));
}

TEST_F(CAESEncryptionTest, WithoutACipherNothingIsProcessed) {
    CAESEncryption aes;
    Bytes data = Pattern(16);
    EXPECT_FALSE(aes.EncryptData(data.data(), 16, 0));
    EXPECT_FALSE(aes.DecryptData(data.data(), 16, 5));
    EXPECT_EQ(Pattern(16), data);
    const Bytes blob = Pattern(48);
    ASSERT_TRUE(aes.ImportSendKey(blob.data(), 48));
    EXPECT_TRUE(aes.EncryptData(data.data(), 16, 0));
    EXPECT_FALSE(aes.DecryptData(data.data(), 16, 0));
}

TEST_F(CAESEncryptionTest, GeneratedKeysAreRandomPerDirection) {
    CAESEncryption aes;
    aes.GenerateKeys();
    const Bytes send = ExportSend(aes);
    const Bytes receive = ExportReceive(aes);
    EXPECT_EQ(48u, send.size());
    EXPECT_EQ(48u, receive.size());
    EXPECT_NE(send, receive);
    aes.GenerateKeys();
    EXPECT_NE(send, ExportSend(aes));
    const Bytes plain(20, 1);
    Bytes data = Encrypt(aes, plain);
    EXPECT_NE(plain, data);
    CAESEncryption peer;
    const Bytes blob = ExportSend(aes);
    ASSERT_TRUE(peer.ImportReceiveKey(blob.data(), 48));
    ASSERT_TRUE(peer.DecryptData(data.data(), 20, 0));
    EXPECT_EQ(plain, data);
}

TEST_F(CAESEncryptionTest, KeysDerivedFromASecretAreTheSameForBothDirections) {
    const Bytes secret = Pattern(64, 21);
    Bytes digest(64);
    CryptoPP::SHA512().CalculateDigest(digest.data(), secret.data(), 48);
    const Bytes expected(digest.begin(), digest.begin() + 48);

    CAESEncryption aes;
    ASSERT_TRUE(aes.DeriveKeysFromSecret(secret.data(), 64));
    EXPECT_EQ(expected, ExportSend(aes));
    EXPECT_EQ(expected, ExportReceive(aes));
    // Only the first 48 bytes count.
    CAESEncryption exact;
    ASSERT_TRUE(exact.DeriveKeysFromSecret(secret.data(), 48));
    EXPECT_EQ(expected, ExportSend(exact));

    fltest::LogCapture log;
    const Bytes other = Pattern(47, 1);
    EXPECT_FALSE(aes.DeriveKeysFromSecret(other.data(), 47));
    EXPECT_FALSE(aes.DeriveKeysFromSecret(nullptr, 48));
    EXPECT_TRUE(
        log.Contains(LogLevelError, L"CAESEncryption::DeriveKeysFromSecret(): not enough data, len = 47"));
    EXPECT_EQ(expected, ExportSend(aes));
    EXPECT_EQ(expected, ExportReceive(aes));
}

}  // namespace
