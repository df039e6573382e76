#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Crypto/Certificate/CertificateCreator.h"
#include "Core/Helper/Participant/CorvaneID.h"

namespace flencrypt {

// Makes machine certificates (CERT_MACHINE) for one Corvane ID and its provider IDs.
class CertificateCreatorMachine : public CertificateCreator {
public:
    CertificateCreatorMachine(flhelper::CorvaneID corvaneId, std::vector<uint32_t> providerIds);

    // The flags written into new certificates (none after construction).
    void SetFlags(CertificateFlags flags) { m_flags = flags; }
    CertificateFlags GetFlags() const { return m_flags; }

    // Parameter 4 = the Corvane ID; parameter 5 when there are provider IDs; parameter 11 when a flag is
    // set.
    void FillCertificate(CertificateMutable& certificate) override;
    // CERT_MACHINE.
    CertificateType GetCertificateType() const override;
    // A CertificateValidatorMachine for the Corvane ID and the provider IDs.
    std::shared_ptr<CertificateValidator> CreateValidator() const override;

private:
    flhelper::CorvaneID m_corvaneId;
    std::vector<uint32_t> m_providerIds;
    CertificateFlags m_flags;
};

}  // namespace flencrypt
