#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/CommandCrypto/ICommandSignatureVerifier.h"

namespace flsecurenetwork {

// Verifies commands signed by the holder of one certificate's key (RSASSA-PSS with SHA-512 over the
// command's signable representation). Immutable; may be used from any thread. Never throws for bad data:
// every failure is false after one log line at level 300.
class CommandSignatureVerifier : public ICommandSignatureVerifier {
public:
    // Makes verifiers only for certificates whose public key is present and signed.
    class Factory : public ICommandSignatureVerifier::IFactory {
    public:
        // A verifier holding a copy of the certificate; null after
        // "CommandSignatureVerifier::Factory::Create: invalid certificate" when the certificate is invalid,
        // has no public key or does not sign it.
        std::shared_ptr<ICommandSignatureVerifier> Create(
            const flencrypt::Certificate& certificate) const override;
    };

    // The signer's certificate (copied). An invalid certificate or one without a key makes every
    // verification fail.
    explicit CommandSignatureVerifier(const flencrypt::Certificate& certificate);

    // False after "CommandSignatureVerifier::Verify: signature verification failed" for a wrong signature;
    // after "CommandSignatureVerifier::Verify: error verifying signature" with the exception when the
    // signature cannot be checked; after "CommandSignatureVerifier::Verify: parameters are missing or not
    // signed: <ids>" (each id in decimal followed by ",", ascending) when a required id is not in the list.
    bool Verify(const flhelper::BCommand& command, uint8_t signedFieldsParamId, uint8_t signatureParamId,
                const std::set<uint8_t>& mustBeSigned,
                const std::set<uint8_t>& mustBeSignedWhenPresent) const override;

    const flencrypt::Certificate& GetCertificate() const { return m_certificate; }

private:
    bool SignatureMatches(const flhelper::BCommand& command, uint8_t signedFieldsParamId,
                          uint8_t signatureParamId) const;

    flencrypt::Certificate m_certificate;
};

}  // namespace flsecurenetwork
