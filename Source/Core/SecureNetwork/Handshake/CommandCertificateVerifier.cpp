#include "Core/SecureNetwork/Handshake/CommandCertificateVerifier.h"

#include <utility>

namespace flsecurenetwork {

CommandCertificateVerifier::CommandCertificateVerifier(
    std::unique_ptr<ISecureNetworkCACertificateVerifier> caCertificateVerifier,
    const flencrypt::Certificate& defaultCACertificate)
    : m_caCertificateVerifier(std::move(caCertificateVerifier)),
      m_defaultCACertificate(defaultCACertificate) {}

}  // namespace flsecurenetwork
