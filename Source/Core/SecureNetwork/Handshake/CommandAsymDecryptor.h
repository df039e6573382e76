#pragma once

#include <memory>

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Std/nn.h"
#include "Core/SecureNetwork/Handshake/CipherFactory.h"
#include "Core/SecureNetwork/Handshake/ICommandAsymDecryptor.h"
#include "Core/SecureNetwork/Handshake/ISupportedCiphers.h"

namespace flsecurenetwork {

// The command decryptor for the own private key and one cipher: holds the own RSA private key, which
// unwraps the symmetric key, and the factory of the symmetric cipher that decrypts the command. Immutable
// once built; not copyable.
class CommandAsymDecryptor : public ICommandAsymDecryptor {
public:
    // Makes decryptors for the own private key, one per supported cipher id.
    class Factory : public ICommandAsymDecryptor::IFactory {
    public:
        // Both must be set; a null one throws std::logic_error ("nn_checked nullable is null").
        Factory(std::shared_ptr<flencrypt::ICryptoKey> privateKey,
                std::shared_ptr<ISupportedCiphers> supportedCiphers);
        Factory(const Factory&) = delete;
        Factory& operator=(const Factory&) = delete;

        const std::shared_ptr<flencrypt::ICryptoKey>& GetPrivateKey() const {
            return m_privateKey.as_nullable();
        }
        const std::shared_ptr<ISupportedCiphers>& GetSupportedCiphers() const {
            return m_supportedCiphers.as_nullable();
        }

    private:
        flstd::nn<std::shared_ptr<flencrypt::ICryptoKey>> m_privateKey;
        flstd::nn<std::shared_ptr<ISupportedCiphers>> m_supportedCiphers;
    };

    // Both must be set; a null one throws std::logic_error ("nn_checked nullable is null").
    CommandAsymDecryptor(std::shared_ptr<flencrypt::ICryptoKey> privateKey,
                         std::shared_ptr<flencrypt::CipherFactory> cipherFactory);
    CommandAsymDecryptor(const CommandAsymDecryptor&) = delete;
    CommandAsymDecryptor& operator=(const CommandAsymDecryptor&) = delete;

    const std::shared_ptr<flencrypt::ICryptoKey>& GetPrivateKey() const { return m_privateKey.as_nullable(); }
    const std::shared_ptr<flencrypt::CipherFactory>& GetCipherFactory() const {
        return m_cipherFactory.as_nullable();
    }

private:
    flstd::nn<std::shared_ptr<flencrypt::ICryptoKey>> m_privateKey;
    flstd::nn<std::shared_ptr<flencrypt::CipherFactory>> m_cipherFactory;
};

}  // namespace flsecurenetwork
