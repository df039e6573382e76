#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Crypto/Certificate/CertificateValidator.h"
#include "Core/Helper/Participant/CorvaneID.h"

namespace flencrypt {

// Accepts the machine certificate of one Corvane ID whose provider IDs are all allowed.
class CertificateValidatorMachine : public CertificateValidator {
public:
    CertificateValidatorMachine(flhelper::CorvaneID corvaneId, std::vector<uint32_t> allowedProviderIds);

    // 1. the type is CERT_MACHINE;
    // 2. every provider ID of the certificate is allowed (none passes);
    // 3. the Corvane ID is the expected one and 4 is signed;
    // 4. 5 is signed, or the certificate has no provider IDs.
    bool Validate(const Certificate& certificate) override;

private:
    flhelper::CorvaneID m_corvaneId;
    // Ascending.
    std::vector<uint32_t> m_allowedProviderIds;
};

std::shared_ptr<CertificateValidatorMachine> CreateMachineCertificateValidator(
    flhelper::CorvaneID corvaneId, std::vector<uint32_t> allowedProviderIds);

}  // namespace flencrypt
