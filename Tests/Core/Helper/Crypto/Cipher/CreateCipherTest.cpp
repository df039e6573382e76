#include <gtest/gtest.h>

#include <memory>

#include "CipherTestSupport.h"
#include "Core/Helper/Crypto/Cipher/CipherAESCBC.h"
#include "Core/Helper/Crypto/Cipher/CipherAESCCM.h"
#include "Core/Helper/Crypto/Cipher/CipherAESEAX.h"
#include "Core/Helper/Crypto/Cipher/CipherAESGCM.h"
#include "Core/Helper/Crypto/Cipher/CipherPassword.h"
#include "Core/Helper/Crypto/Cipher/CipherRSA.h"
#include "Core/Helper/Crypto/Cipher/CreateCipher.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAESCipherMode.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyPassword.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::BlockCipherMode;
using flencrypt::CreateCipher;
using flencrypt::CryptoError;
using fltest::ExpectCryptoError;

class CreateCipherTest : public fltest::CoreRuntime {
protected:
    flencrypt::RandomSource m_random;
    std::shared_ptr<flencrypt::ICryptoKey> m_aesKey =
        std::make_shared<flencrypt::CryptoKeyAES>(false, m_random);
};

TEST_F(CreateCipherTest, AesKeysGetTheModeTheyAskFor) {
    const flstd::ByteArrayWrapper plain = fltest::FromText("settings value");
    const auto cbc = CreateCipher(m_aesKey, BlockCipherMode::CBC);
    const auto ccm = CreateCipher(m_aesKey, BlockCipherMode::CCM);
    const auto eax = CreateCipher(m_aesKey, BlockCipherMode::EAX);
    const auto gcm = CreateCipher(m_aesKey, BlockCipherMode::GCM);
    EXPECT_NE(std::dynamic_pointer_cast<flencrypt::CipherAESCBC>(cbc), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<flencrypt::CipherAESCCM>(ccm), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<flencrypt::CipherAESEAX>(eax), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<flencrypt::CipherAESGCM>(gcm), nullptr);
    for (const auto& cipher : {cbc, ccm, eax, gcm}) {
        EXPECT_EQ(cipher->Decrypt(cipher->Encrypt(plain, m_random), m_random), plain);
    }
}

TEST_F(CreateCipherTest, PasswordAndRsaKeysGetTheirCiphers) {
    const auto password =
        CreateCipher(std::make_shared<flencrypt::CryptoKeyPassword>(L"pw"), BlockCipherMode::GCM);
    EXPECT_NE(std::dynamic_pointer_cast<flencrypt::CipherPassword>(password), nullptr);
    // The mode matters only for AES keys.
    const auto rsa = CreateCipher(fltest::SharedRSAKey(), static_cast<BlockCipherMode>(77));
    EXPECT_NE(std::dynamic_pointer_cast<flencrypt::CipherRSA>(rsa), nullptr);
}

TEST_F(CreateCipherTest, UnknownModesAndKeyTypesFail) {
    for (const uint32_t mode : {0u, 5u}) {
        ExpectCryptoError([&] { CreateCipher(m_aesKey, static_cast<BlockCipherMode>(mode)); },
                          "CreateCipher: Unknown BlockCipherMode", CryptoError::InvalidKey);
    }
    const std::shared_ptr<flencrypt::ICryptoKey> others[] = {
        flencrypt::CryptoKeyMAC::FromKeyBytes(flstd::ByteArrayWrapper(32)),
        // A key that carries its own mode is made into a cipher elsewhere.
        std::make_shared<flencrypt::CryptoKeyAESCipherMode>(
            fltest::PackKey(8, fltest::FromHex("04000100") + flstd::ByteArrayWrapper(16))),
        nullptr,
    };
    for (const auto& key : others) {
        ExpectCryptoError([&] { CreateCipher(key, BlockCipherMode::CBC); }, "CreateCipher: Unknown KeyType",
                          CryptoError::InvalidKey);
    }
}

}  // namespace
