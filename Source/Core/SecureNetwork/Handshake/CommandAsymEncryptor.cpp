#include "Core/SecureNetwork/Handshake/CommandAsymEncryptor.h"

#include <utility>

namespace flsecurenetwork {

CommandAsymEncryptor::Factory::Factory(std::shared_ptr<flencrypt::ICryptoKey> publicKey,
                                       std::shared_ptr<ISupportedCiphers> supportedCiphers)
    : m_publicKey(std::move(publicKey)), m_supportedCiphers(std::move(supportedCiphers)) {}

CommandAsymEncryptor::CommandAsymEncryptor(std::shared_ptr<flencrypt::ICryptoKey> publicKey,
                                           std::shared_ptr<flencrypt::CipherFactory> cipherFactory)
    : m_publicKey(std::move(publicKey)), m_cipherFactory(std::move(cipherFactory)) {}

}  // namespace flsecurenetwork
