#pragma once

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/SecureNetwork/Handshake/ISecureNetworkCACertificateVerifier.h"

namespace flsecurenetwork {

// The CA-certificate check of the handshake: holds the root certificate that CA certificates must be
// signed by. Immutable; not copyable.
class SecureNetworkCACertificateVerifier : public ISecureNetworkCACertificateVerifier {
public:
    // Keeps a copy of the root certificate (an invalid one makes every check fail).
    explicit SecureNetworkCACertificateVerifier(const flencrypt::Certificate& caCertificate);
    SecureNetworkCACertificateVerifier(const SecureNetworkCACertificateVerifier&) = delete;
    SecureNetworkCACertificateVerifier& operator=(const SecureNetworkCACertificateVerifier&) = delete;

    const flencrypt::Certificate& GetCACertificate() const { return m_caCertificate; }

private:
    flencrypt::Certificate m_caCertificate;
};

}  // namespace flsecurenetwork
