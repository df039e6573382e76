#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateData.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"

namespace fltest {

// 2048-bit RSA wrapping key pairs shared by the whole test program (generation is slow under the
// sanitizers): index 0, 1, 2 ... give distinct keys, each made once.
const std::shared_ptr<flencrypt::CryptoKeyRSA>& SharedWrappingKey(int index);

// A self-signed root (CA) certificate with its key; index as above (index 0 is the usual CA). Made once.
const flencrypt::CertificateData& SharedRootCertificate(int index);

// A machine certificate for the Corvane ID and provider IDs, with the key SharedWrappingKey(keyIndex), signed
// by SharedRootCertificate(0).
flencrypt::Certificate MakeSignedMachineCertificate(uint32_t corvaneId,
                                                    const std::vector<uint32_t>& providerIds,
                                                    int keyIndex = 1);

// CertificateCreatorMachine(1234, {}).CreateCertificate(true, nullptr), made once.
const flencrypt::CertificateData& SharedSelfSignedMachineCertificate();

// The certificate's command, changed by `change`, parsed again as a certificate.
flencrypt::Certificate ChangeCommand(const flencrypt::Certificate& certificate,
                                     const std::function<void(flhelper::BCommand&)>& change);

// The serialised form's command.
flhelper::BCommand CommandOf(const flencrypt::Certificate& certificate);

}  // namespace fltest
