#include "Core/Helper/Crypto/Certificate/CertificateValidatorMachine.h"

#include <algorithm>
#include <utility>

#include "Core/Helper/Crypto/Certificate/CertificateMachine.h"

namespace flencrypt {

CertificateValidatorMachine::CertificateValidatorMachine(flhelper::CorvaneID corvaneId,
                                                         std::vector<uint32_t> allowedProviderIds)
    : m_corvaneId(corvaneId), m_allowedProviderIds(std::move(allowedProviderIds)) {
    std::sort(m_allowedProviderIds.begin(), m_allowedProviderIds.end());
}

bool CertificateValidatorMachine::Validate(const Certificate& certificate) {
    if (!certificate.IsValid() || certificate.GetCertificateType().value != CertificateType::CERT_MACHINE) {
        return false;
    }
    const CertificateMachine machine(certificate);
    const std::vector<uint32_t> providerIds = machine.GetProviderIDs().value;
    for (uint32_t id : providerIds) {
        if (!std::binary_search(m_allowedProviderIds.begin(), m_allowedProviderIds.end(), id)) return false;
    }
    if (machine.GetCorvaneID().value != m_corvaneId || !HasSignedId(Certificate::ParamCorvaneID))
        return false;
    if (HasSignedId(Certificate::ParamProviderIDs)) return true;
    return providerIds.empty();
}

std::shared_ptr<CertificateValidatorMachine> CreateMachineCertificateValidator(
    flhelper::CorvaneID corvaneId, std::vector<uint32_t> allowedProviderIds) {
    return std::make_shared<CertificateValidatorMachine>(corvaneId, std::move(allowedProviderIds));
}

}  // namespace flencrypt
