#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Participant/CorvaneID.h"

namespace flencrypt {

// A machine certificate (type CERT_MACHINE): adds the machine's Corvane ID (parameter 4) and its
// additional provider IDs (parameter 5).
class CertificateMachine : public Certificate {
public:
    // Both keep the command only when the certificate is valid and of type CERT_MACHINE; otherwise the
    // result is invalid.
    explicit CertificateMachine(const flstd::ByteArrayWrapper& bytes);
    explicit CertificateMachine(const Certificate& certificate);

    // Parameter 4 (0 when absent or not 4 bytes).
    SignedField<flhelper::CorvaneID> GetCorvaneID() const;
    // Parameter 5 read as u32 values; its length divided by 4 (a remainder is ignored).
    SignedField<std::vector<uint32_t>> GetProviderIDs() const;

    // The base text followed by " CorvaneID: <id><m> AdditionalIDs: [ <id> <id> ]<m>", or by
    // " No Machine Data" for an invalid certificate.
    std::wstring ToString() const override;

private:
    void KeepOnlyMachine();
};

}  // namespace flencrypt
