#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Certificate/CertificateTypes.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

class CryptoKeyRSA;
class CertificateMutable;

// A value read from a certificate together with whether the signature covers its parameter.
template <typename T>
struct SignedField {
    T value{};
    bool isSigned = false;
};

// A certificate of the secure network: a command of class 15 and type 18 whose parameters hold
//
//     1   certificate ID (UUID, 16 bytes)          8   signer ID (the signing certificate's ID)
//     2   packed RSA public key                    9   signed-field list: ids, one byte each, ascending,
//     3   certificate type (u32)                       always including 9
//     4   machine: Corvane ID (u32)               10   RSASSA-PSS SHA-512 signature by the signer over the
//     5   machine: provider IDs (u32 each)             signable representation of the listed parameters
//    11   flags (one byte, bits 0 and 1)         254   command class 15
//
// A certificate is valid when it holds a command of class 15 and type 18 whose key (when present) could be
// imported; signed when parameter 10 is not empty and the signed-field list contains 9. Construction never
// throws: bad input gives an invalid certificate, whose getters throw SecureNetworkException
// "<getter>: !IsValid()". Certificates are values: copies share the (never modified) command and key, and
// may be read from several threads.
class Certificate {
public:
    static constexpr uint8_t CommandClass = 15;
    static constexpr uint8_t CommandType = 18;

    static constexpr uint8_t ParamCertificateID = 1;
    static constexpr uint8_t ParamPublicKey = 2;
    static constexpr uint8_t ParamCertificateType = 3;
    static constexpr uint8_t ParamCorvaneID = 4;
    static constexpr uint8_t ParamProviderIDs = 5;
    static constexpr uint8_t ParamSignerID = 8;
    static constexpr uint8_t ParamSignedFields = 9;
    static constexpr uint8_t ParamSignature = 10;
    static constexpr uint8_t ParamCertificateFlags = 11;

    // An invalid certificate.
    Certificate();
    // Parses a serialised command. A parse error logs "Certificate::Certificate, error parsing Certificate"
    // with the exception (level 300) and goes on with what was parsed; a command of another class or type
    // is dropped; a parameter 2 that is not an RSA key logs "Certificate::Certificate: Invalid public key: "
    // with the exception (level 300) and is dropped too.
    explicit Certificate(const flstd::ByteArrayWrapper& bytes);
    // Copies share command and key; the copy of an invalid certificate is invalid.
    Certificate(const Certificate& other);
    Certificate& operator=(const Certificate& other);
    virtual ~Certificate();

    bool IsValid() const;
    // Parameter 10 present and not empty and 9 among the signed ids (false for an invalid certificate).
    bool IsSigned() const { return m_signed; }
    // Signed and `id` among the signed ids.
    bool IsFieldSigned(uint8_t id) const;

    // The command in wire form.
    flstd::ByteArrayWrapper Serialize() const;

    // Parameter 1 (the nil UUID when absent or not 16 bytes).
    SignedField<boost::uuids::uuid> GetCertificateID() const;
    // Parameter 2 as an RSA key (null when absent).
    SignedField<std::shared_ptr<CryptoKeyRSA>> GetPublicKey() const;
    // Parameter 3 (CERT_INVALID when absent or not 4 bytes).
    SignedField<CertificateType> GetCertificateType() const;
    // Parameter 8 (the nil UUID when absent or not 16 bytes).
    SignedField<boost::uuids::uuid> GetSignerID() const;
    // Parameter 9: the ids as stored (order and repetitions kept).
    SignedField<std::vector<uint8_t>> GetSingedFields() const;
    // Parameter 10 (empty when absent).
    flstd::ByteArrayWrapper GetSignature() const;
    // The first byte of parameter 11 AND 3 (no flag when absent or empty).
    SignedField<CertificateFlags> GetCertificateFlags() const;

    // The signable representation over the signed-field list (parameter 9). A failure of the computation
    // throws SecureNetworkException with its message.
    flstd::ByteArrayWrapper GetSignableBytes() const;

    // "Invalid Certificate", or " Certificate: Type: <name><m> ID: <uuid><m> Signer: <uuid><m> Signed
    // Fields:<ids joined by ","><m> Key: Type:<key type> Wrap: <0|1><m> Flags: [<flags>]<m>" where <m> is
    // "(s)" when that parameter is signed and "(u)" otherwise.
    virtual std::wstring ToString() const;

    // Replaces this certificate by the current state of `mutableCertificate` (key, signed ids and signed
    // flag are read again from its command).
    void AssignFromMutable(const CertificateMutable& mutableCertificate);

    // The signed-field list in parameter `listParamId` of a command, in the order stored.
    static std::vector<uint8_t> GetSignedFieldIds(const flhelper::BCommand& command, uint8_t listParamId);

protected:
    // Throws SecureNetworkException "<name>: !IsValid()" when the certificate is not valid.
    void ThrowIfInvalid(const char* name) const;
    // Takes the command (null makes the certificate invalid) and reads class/type, key, signed ids and the
    // signed flag from it; never throws.
    void ReadFromCommand(std::shared_ptr<const flhelper::BCommand> command);
    // Drops everything: the certificate becomes invalid.
    void MakeInvalid();
    // "(s)" when parameter `id` is signed, else "(u)".
    std::wstring SignedMark(uint8_t id) const;

    std::shared_ptr<const flhelper::BCommand> m_command;
    std::shared_ptr<CryptoKeyRSA> m_publicKey;
    std::set<uint8_t> m_signedIds;
    bool m_signed = false;
};

}  // namespace flencrypt
