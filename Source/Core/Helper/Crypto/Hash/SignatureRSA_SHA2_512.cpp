#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"

#include <cryptopp/cryptlib.h>
#include <cryptopp/pssr.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <boost/format.hpp>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {

namespace {

// EMSA-PSS with SHA-512, MGF1 over SHA-512, salt as long as the digest, no message recovery.
using Scheme = CryptoPP::RSASS<CryptoPP::PSS, CryptoPP::SHA512>;

// The library hashes through the pointer even for an empty message.
const CryptoPP::byte* NonNull(const uint8_t* data) {
    static const CryptoPP::byte kEmpty = 0;
    return data != nullptr ? data : &kEmpty;
}

CryptoException SignError(const std::string& what) {
    return CryptoException((boost::format("SignatureRSA_SHA2_512: Signing error: \"%1%\"") % what).str(),
                           CryptoError::SignError);
}

}  // namespace

SignatureRSA_SHA2_512::SignatureRSA_SHA2_512(const std::shared_ptr<ICryptoKey>& key) : SignatureRSA(key) {}

flstd::ByteArrayWrapper SignatureRSA_SHA2_512::Sign(const flstd::ByteArrayWrapper& message,
                                                    const IRandomSource& random) {
    const std::shared_ptr<const CryptoPP::InvertibleRSAFunction> privateFunction =
        GetKey()->GetPrivateFunction();
    if (!privateFunction || !GetKey()->IsDecryptionKey()) {
        throw SignError("key has no private part");
    }
    try {
        const auto generator = random.CreateGenerator();
        const Scheme::Signer signer(*privateFunction);
        flstd::ByteArrayWrapper signature(static_cast<uint64_t>(signer.MaxSignatureLength()));
        const size_t length =
            signer.SignMessage(*generator, NonNull(message.GetData()),
                               static_cast<size_t>(message.GetLength()), signature.GetData());
        if (length == signature.GetLength()) {
            return signature;
        }
        return flstd::ByteArrayWrapper(signature.GetData(), length);
    } catch (const CryptoPP::Exception& e) {
        throw SignError(e.what());
    }
}

bool SignatureRSA_SHA2_512::Verify(const flstd::ByteArrayWrapper& message,
                                   const flstd::ByteArrayWrapper& signature) {
    try {
        const std::shared_ptr<const CryptoPP::RSAFunction> publicFunction = GetKey()->GetPublicFunction();
        if (!publicFunction) {
            throw CryptoPP::InvalidArgument("key has no public part");
        }
        // The cheap structural checks (n and e odd and above 1, e below n): the library itself would
        // quietly answer "not valid" for a key without numbers, hiding a broken key behind a bad signature.
        publicFunction->ThrowIfInvalid(CryptoPP::NullRNG(), 0);
        const Scheme::Verifier verifier(*publicFunction);
        // A signature always has the modulus length; anything else is simply not a signature of this key.
        if (signature.GetLength() != verifier.SignatureLength()) {
            return false;
        }
        return verifier.VerifyMessage(NonNull(message.GetData()), static_cast<size_t>(message.GetLength()),
                                      signature.GetData(), static_cast<size_t>(signature.GetLength()));
    } catch (const CryptoPP::Exception& e) {
        throw CryptoException(
            (boost::format("SignatureRSA_SHA2_512: Verify error: \"%1%\"") % e.what()).str(),
            CryptoError::VerificationError);
    }
}

}  // namespace flencrypt
