#pragma once

#include <cryptopp/osrng.h>
#include <cryptopp/rsa.h>

#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace fltest {

// What the holder of an RSA private key recovers from data wrapped block by block with RSA-OAEP-SHA1 for
// its public key, as the far side of a key escrow would; empty when the key cannot unwrap it.
inline flstd::ByteArrayWrapper UnwrapWithRsaPrivateKey(const CryptoPP::InvertibleRSAFunction& privateKey,
                                                       const flstd::ByteArrayWrapper& wrapped) {
    CryptoPP::AutoSeededRandomPool pool;
    CryptoPP::RSAES_OAEP_SHA_Decryptor decryptor(privateKey);
    const size_t blockSize = decryptor.FixedCiphertextLength();
    std::string plain;
    for (size_t offset = 0; offset + blockSize <= wrapped.GetLength(); offset += blockSize) {
        std::string block(decryptor.MaxPlaintextLength(blockSize), '\0');
        // Under another key the block may not even be a number below its modulus: the library then throws
        // instead of reporting an invalid coding. Either way the key cannot unwrap it.
        CryptoPP::DecodingResult result;
        try {
            result = decryptor.Decrypt(pool, wrapped.GetData() + offset, blockSize,
                                       reinterpret_cast<uint8_t*>(block.data()));
        } catch (const CryptoPP::Exception&) {
            return {};
        }
        if (!result.isValidCoding) return {};
        plain.append(block.data(), result.messageLength);
    }
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(plain.data()), plain.size());
}

}  // namespace fltest
