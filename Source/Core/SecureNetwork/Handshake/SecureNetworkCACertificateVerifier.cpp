#include "Core/SecureNetwork/Handshake/SecureNetworkCACertificateVerifier.h"

namespace flsecurenetwork {

SecureNetworkCACertificateVerifier::SecureNetworkCACertificateVerifier(
    const flencrypt::Certificate& caCertificate)
    : m_caCertificate(caCertificate) {}

}  // namespace flsecurenetwork
