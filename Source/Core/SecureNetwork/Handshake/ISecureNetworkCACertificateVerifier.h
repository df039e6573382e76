#pragma once

namespace flsecurenetwork {

// Checks that a CA certificate is valid and signed by the root certificate it holds.
class ISecureNetworkCACertificateVerifier {
public:
    virtual ~ISecureNetworkCACertificateVerifier() = default;
};

}  // namespace flsecurenetwork
