#include "Core/SecureNetwork/Handshake/CommandAsymDecryptor.h"

#include <utility>

namespace flsecurenetwork {

CommandAsymDecryptor::Factory::Factory(std::shared_ptr<flencrypt::ICryptoKey> privateKey,
                                       std::shared_ptr<ISupportedCiphers> supportedCiphers)
    : m_privateKey(std::move(privateKey)), m_supportedCiphers(std::move(supportedCiphers)) {}

CommandAsymDecryptor::CommandAsymDecryptor(std::shared_ptr<flencrypt::ICryptoKey> privateKey,
                                           std::shared_ptr<flencrypt::CipherFactory> cipherFactory)
    : m_privateKey(std::move(privateKey)), m_cipherFactory(std::move(cipherFactory)) {}

}  // namespace flsecurenetwork
