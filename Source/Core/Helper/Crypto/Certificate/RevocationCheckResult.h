#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <cstdint>
#include <memory>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Certificate/IRevocationCheckResult.h"
#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A revocation check result: a command whose parameters hold
//
//     1   valid-until time as text ("YYYYMMDDTHHMMSS", the program's date-time text with separator "T")
//     2   ID of the certificate concerned (16 bytes)
//     3   signed-field list (one byte per id)
//     4   ID of the CA certificate (16 bytes)
//     5   RSASSA-PSS SHA-512 signature by the CA key over the signable representation of the listed
//         parameters
class RevocationCheckResult : public IRevocationCheckResult {
public:
    static constexpr uint8_t ParamValidUntil = 1;
    static constexpr uint8_t ParamCertificateID = 2;
    static constexpr uint8_t ParamSignedFields = 3;
    static constexpr uint8_t ParamCACertificateID = 4;
    static constexpr uint8_t ParamSignature = 5;

    // Parses the bytes as a command; malformed bytes leave no command (Check then answers false).
    explicit RevocationCheckResult(const flstd::ByteArrayWrapper& bytes);
    explicit RevocationCheckResult(const flstd::ByteArrayTuple& bytes);

    // In this order, false at the first failure (logged at level 300 where noted):
    //  1. the bytes were parsed;
    //  2. the certificate is valid (logged "CertificateValidityResult::Check: certificate not valid");
    //  3. the CA certificate is valid (logged "CertificateValidityResult::Check: No CA Certificate present");
    //  4. parameter 4 is the CA certificate's ID;
    //  5. the CA certificate's ID is the certificate's signer ID;
    //  6. parameter 2 is the certificate's ID;
    //  7. the valid-until time parses (else logged) and is not before `time`;
    //  8. parameter 5 verifies over the signable representation of list 3 with the CA certificate's key
    //     (a crypto failure is logged);
    //  9. the list contains 1, 2, 3 and 4.
    bool Check(const Certificate& certificate, const Certificate& caCertificate,
               const boost::posix_time::ptime& time) const override;

private:
    std::shared_ptr<const flhelper::BCommand> m_command;
};

// The factory the secure network stores: a new RevocationCheckResult of the bytes.
std::unique_ptr<IRevocationCheckResult> CreateRevocationCheckResult(const flstd::ByteArrayWrapper& bytes);

}  // namespace flencrypt
