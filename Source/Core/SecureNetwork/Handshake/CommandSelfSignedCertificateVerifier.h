#pragma once

#include "Core/SecureNetwork/Handshake/ICommandCertificateVerifier.h"

namespace flsecurenetwork {

// The machine-certificate check where machines use self-signed certificates: the certificate must be
// signed by its own key. Holds nothing; not copyable.
class CommandSelfSignedCertificateVerifier : public ICommandCertificateVerifier {
public:
    CommandSelfSignedCertificateVerifier() = default;
    CommandSelfSignedCertificateVerifier(const CommandSelfSignedCertificateVerifier&) = delete;
    CommandSelfSignedCertificateVerifier& operator=(const CommandSelfSignedCertificateVerifier&) = delete;
};

}  // namespace flsecurenetwork
