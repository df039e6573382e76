#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <vector>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Participant/CorvaneID.h"

namespace flencrypt {

class ICryptoKey;

// A certificate under construction. Each setter first marks its parameter signed (adding it to the
// signed-field list), then writes it. Changing the signed-field list, or writing different bytes into a
// signed parameter of a signed certificate, removes the signature (parameter 10); writing the bytes that are
// already there keeps it. Changes never reach copies taken earlier (the command is copied on write).
class CertificateMutable : public Certificate {
public:
    // A new command of type 18 and class 15 with parameter 9 = [9].
    CertificateMutable();
    // Parses the certificate's serialised form (an invalid certificate throws SecureNetworkException
    // "Certificate::Serialize: !IsValid()") and marks 9 signed.
    explicit CertificateMutable(const Certificate& certificate);

    // Adds the id to the signed ids. When it was not there, parameter 9 is rewritten (ascending) and the
    // signature, if any, removed.
    void MarkFieldSigned(uint8_t id);

    void SetCertificateID(const boost::uuids::uuid& id);
    // Writes the key's public part (ExportPublicKey) and imports it again as the certificate's key. A key
    // that is not an RSA key throws CryptoException (nothing changes then).
    void SetPublicKey(const ICryptoKey& key);
    void SetCertificateType(CertificateType type);
    void SetCorvaneID(flhelper::CorvaneID id);
    // The values back to back (an empty list writes an empty parameter).
    void SetProviderIDs(const std::vector<uint32_t>& ids);
    void SetSignerID(const boost::uuids::uuid& id);
    // One byte holding the flag bits.
    void SetCertificateFlags(CertificateFlags flags);
    // Writes parameter 10 and sets the signed flag (an empty signature clears it); 10 is not marked signed.
    void SetSignature(const flstd::ByteArrayWrapper& signature);

private:
    // The setters' common path (see the class comment).
    void SetSignedParam(uint8_t id, const flstd::ByteArrayWrapper& bytes);
    // A private copy of the command to change; the result replaces m_command.
    std::shared_ptr<flhelper::BCommand> CopyCommand() const;
    void RemoveSignature(flhelper::BCommand& command);
};

}  // namespace flencrypt
