#pragma once

namespace flsecurenetwork {

// Checks the machine certificate that a handshake message carries, with its validity proof and the CA
// certificate that signed it.
class ICommandCertificateVerifier {
public:
    virtual ~ICommandCertificateVerifier() = default;
};

}  // namespace flsecurenetwork
