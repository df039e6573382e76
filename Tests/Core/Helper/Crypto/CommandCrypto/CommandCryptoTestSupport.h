#pragma once

#include <memory>
#include <string>

#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/SecureNetwork/Handshake/CipherFactory.h"

namespace fltest {

// A cipher factory over CreateCipher with a fixed AES block-cipher mode, standing in for the handshake's
// negotiated cipher.
class TestCipherFactory : public flencrypt::CipherFactory {
public:
    explicit TestCipherFactory(flencrypt::BlockCipherMode mode) : m_mode(mode) {}

    std::shared_ptr<flencrypt::ICipher> CreateCipher(
        const std::shared_ptr<flencrypt::ICryptoKey>& key) const override;
    std::shared_ptr<flencrypt::ICryptoKey> ImportKey(const flstd::ByteArrayWrapper& packedKey) const override;
    std::shared_ptr<flencrypt::ICryptoKey> CreateKeyFromRandomData(
        const flstd::ByteArrayWrapper& randomData) const override;
    std::shared_ptr<flencrypt::ICryptoKey> CreateRandomKey(
        const flencrypt::IRandomSource& randomSource) const override;

private:
    flencrypt::BlockCipherMode m_mode;
};

// The bytes of a text, without terminator.
flstd::ByteArrayWrapper Bytes(const std::string& text);

// Two 2048-bit RSA key pairs for the whole test program (generation is slow under the sanitizers).
const std::shared_ptr<flencrypt::CryptoKeyRSA>& SignerKey();
const std::shared_ptr<flencrypt::CryptoKeyRSA>& OtherKey();

}  // namespace fltest
