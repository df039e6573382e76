#include "Core/Helper/Crypto/Certificate/CertificateCreator.h"

#include <utility>

#include "Core/Helper/Crypto/Certificate/CertificateValidator.h"
#include "Core/Helper/Crypto/Certificate/CertificationAuthority.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Uuid/UuidUtils.h"

namespace flencrypt {

CertificateCreator::~CertificateCreator() = default;

CertificateData CertificateCreator::CreateCertificate(bool selfSign, std::shared_ptr<ICryptoKey> key) {
    CertificateMutable certificate;
    certificate.SetCertificateType(GetCertificateType());
    certificate.SetCertificateID(GenerateRandomUuid());
    if (!key) key = std::make_shared<CryptoKeyRSA>(true, RandomSource(), 2048);
    certificate.SetPublicKey(*key);
    certificate.SetCertificateFlags(CertificateFlags());
    FillCertificate(certificate);

    CertificateData data;
    data.certificate.AssignFromMutable(certificate);
    if (selfSign) {
        const std::shared_ptr<CertificateValidator> validator = CreateValidator();
        data.certificate =
            CertificationAuthority(data.certificate, key).SignCertificate(data.certificate, *validator);
    }
    if (key->IsDecryptionKey()) data.privateKey = std::move(key);
    return data;
}

}  // namespace flencrypt
