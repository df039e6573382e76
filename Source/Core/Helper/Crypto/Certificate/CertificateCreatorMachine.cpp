#include "Core/Helper/Crypto/Certificate/CertificateCreatorMachine.h"

#include <utility>

#include "Core/Helper/Crypto/Certificate/CertificateValidatorMachine.h"

namespace flencrypt {

CertificateCreatorMachine::CertificateCreatorMachine(flhelper::CorvaneID corvaneId,
                                                     std::vector<uint32_t> providerIds)
    : m_corvaneId(corvaneId), m_providerIds(std::move(providerIds)) {}

void CertificateCreatorMachine::FillCertificate(CertificateMutable& certificate) {
    certificate.SetCorvaneID(m_corvaneId);
    if (!m_providerIds.empty()) certificate.SetProviderIDs(m_providerIds);
    if (!m_flags.IsEmpty()) certificate.SetCertificateFlags(m_flags);
}

CertificateType CertificateCreatorMachine::GetCertificateType() const {
    return CertificateType::CERT_MACHINE;
}

std::shared_ptr<CertificateValidator> CertificateCreatorMachine::CreateValidator() const {
    return CreateMachineCertificateValidator(m_corvaneId, m_providerIds);
}

}  // namespace flencrypt
