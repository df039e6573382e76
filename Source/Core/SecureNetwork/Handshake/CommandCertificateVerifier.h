#pragma once

#include <memory>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Std/nn.h"
#include "Core/SecureNetwork/Handshake/ICommandCertificateVerifier.h"
#include "Core/SecureNetwork/Handshake/ISecureNetworkCACertificateVerifier.h"

namespace flsecurenetwork {

// The machine-certificate check for certificates issued by the service's certificate authority: owns the
// verifier of CA certificates against the root, and the CA certificate used when a command carries none.
// Immutable; not copyable.
class CommandCertificateVerifier : public ICommandCertificateVerifier {
public:
    // The CA-certificate verifier must be set; a null one throws std::logic_error ("nn_checked nullable is
    // null"). The default CA certificate is copied.
    CommandCertificateVerifier(std::unique_ptr<ISecureNetworkCACertificateVerifier> caCertificateVerifier,
                               const flencrypt::Certificate& defaultCACertificate);
    CommandCertificateVerifier(const CommandCertificateVerifier&) = delete;
    CommandCertificateVerifier& operator=(const CommandCertificateVerifier&) = delete;

    const ISecureNetworkCACertificateVerifier& GetCACertificateVerifier() const {
        return *m_caCertificateVerifier;
    }
    const flencrypt::Certificate& GetDefaultCACertificate() const { return m_defaultCACertificate; }

private:
    flstd::nn<std::unique_ptr<ISecureNetworkCACertificateVerifier>> m_caCertificateVerifier;
    flencrypt::Certificate m_defaultCACertificate;
};

}  // namespace flsecurenetwork
