#pragma once

#include <cstdint>
#include <memory>
#include <set>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Certificate/Certificate.h"

namespace flsecurenetwork {

// Checks the signature of a signed command and that it covers the parameters that must be signed.
class ICommandSignatureVerifier {
public:
    // Makes the verifier of a signer's certificate.
    class IFactory {
    public:
        virtual ~IFactory() = default;

        // The verifier for the certificate's key; null when the certificate cannot serve as a signer's.
        virtual std::shared_ptr<ICommandSignatureVerifier> Create(
            const flencrypt::Certificate& certificate) const = 0;
    };

    virtual ~ICommandSignatureVerifier() = default;

    // True when the signature in parameter `signatureParamId` is valid over the signable representation of
    // the list in parameter `signedFieldsParamId`, and that list names every id of `mustBeSigned` and every
    // id of `mustBeSignedWhenPresent` that the command carries.
    virtual bool Verify(const flhelper::BCommand& command, uint8_t signedFieldsParamId,
                        uint8_t signatureParamId, const std::set<uint8_t>& mustBeSigned,
                        const std::set<uint8_t>& mustBeSignedWhenPresent) const = 0;
};

}  // namespace flsecurenetwork
