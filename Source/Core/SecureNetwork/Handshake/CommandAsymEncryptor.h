#pragma once

#include <memory>

#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/Std/nn.h"
#include "Core/SecureNetwork/Handshake/CipherFactory.h"
#include "Core/SecureNetwork/Handshake/ICommandAsymEncryptor.h"
#include "Core/SecureNetwork/Handshake/ISupportedCiphers.h"

namespace flsecurenetwork {

// The command encryptor for one receiver and one cipher: holds the receiver's RSA public key and the
// factory of the symmetric cipher that encrypts the command. Immutable once built; not copyable.
class CommandAsymEncryptor : public ICommandAsymEncryptor {
public:
    // Makes encryptors for the receiver's public key, one per supported cipher id.
    class Factory : public ICommandAsymEncryptor::IFactory {
    public:
        // Both must be set; a null one throws std::logic_error ("nn_checked nullable is null").
        Factory(std::shared_ptr<flencrypt::ICryptoKey> publicKey,
                std::shared_ptr<ISupportedCiphers> supportedCiphers);
        Factory(const Factory&) = delete;
        Factory& operator=(const Factory&) = delete;

        const std::shared_ptr<flencrypt::ICryptoKey>& GetPublicKey() const {
            return m_publicKey.as_nullable();
        }
        const std::shared_ptr<ISupportedCiphers>& GetSupportedCiphers() const {
            return m_supportedCiphers.as_nullable();
        }

    private:
        flstd::nn<std::shared_ptr<flencrypt::ICryptoKey>> m_publicKey;
        flstd::nn<std::shared_ptr<ISupportedCiphers>> m_supportedCiphers;
    };

    // Both must be set; a null one throws std::logic_error ("nn_checked nullable is null").
    CommandAsymEncryptor(std::shared_ptr<flencrypt::ICryptoKey> publicKey,
                         std::shared_ptr<flencrypt::CipherFactory> cipherFactory);
    CommandAsymEncryptor(const CommandAsymEncryptor&) = delete;
    CommandAsymEncryptor& operator=(const CommandAsymEncryptor&) = delete;

    const std::shared_ptr<flencrypt::ICryptoKey>& GetPublicKey() const { return m_publicKey.as_nullable(); }
    const std::shared_ptr<flencrypt::CipherFactory>& GetCipherFactory() const {
        return m_cipherFactory.as_nullable();
    }

private:
    flstd::nn<std::shared_ptr<flencrypt::ICryptoKey>> m_publicKey;
    flstd::nn<std::shared_ptr<flencrypt::CipherFactory>> m_cipherFactory;
};

}  // namespace flsecurenetwork
