// Certificates as they arrive in the handshake and from storage: the serialised certificate command with its
// RSA key, every getter, the signable form, the machine certificate's fields, and the signature check of a
// certificate against itself as its own CA (the path of a self-signed certificate).

#include <cstddef>
#include <cstdint>

#include "Core/Helper/Crypto/Certificate/Certificate.h"
#include "Core/Helper/Crypto/Certificate/CertificateMachine.h"
#include "Core/Helper/Crypto/Certificate/CertificateValidatorCA.h"
#include "Core/Helper/Crypto/Certificate/CertificateVerifier.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/CException.h"
#include "FuzzInput.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const flstd::ByteArrayWrapper bytes(data, size);
    const flencrypt::Certificate certificate(bytes);
    (void)certificate.ToString();
    if (!certificate.IsValid()) return 0;
    try {
        (void)certificate.GetCertificateID();
        (void)certificate.GetPublicKey();
        (void)certificate.GetCertificateType();
        (void)certificate.GetSignerID();
        (void)certificate.GetSingedFields();
        (void)certificate.GetSignature();
        (void)certificate.GetCertificateFlags();
        for (unsigned id = 0; id < 256; ++id) (void)certificate.IsFieldSigned(static_cast<uint8_t>(id));
        (void)certificate.GetSignableBytes();
    } catch (const flstd::CException&) {
    }
    // What a valid certificate writes reads back as a valid certificate with the same text.
    const flencrypt::Certificate again(certificate.Serialize());
    FL_FUZZ_CHECK(again.IsValid());
    FL_FUZZ_CHECK(again.ToString() == certificate.ToString());

    const flencrypt::CertificateMachine machine(certificate);
    (void)machine.ToString();
    if (machine.IsValid()) {
        (void)machine.GetCorvaneID();
        (void)machine.GetProviderIDs();
    }
    flencrypt::CertificateValidatorCA validator;
    (void)flencrypt::CertificateVerifier::Verify(certificate, certificate, validator);
    return 0;
}
