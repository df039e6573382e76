#pragma once

#include <memory>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

class ICryptoKey;

// "SHA256:" followed by the Base64 text (standard alphabet, "=" padding removed) of SHA-256 over the key's
// ExportPublicKey bytes: the fingerprint the logs show. A null key throws
// flencrypt::CryptoException "ComputeSHA256Fingerprint: no key" (code 3).
std::string ComputeSHA256Fingerprint(const std::shared_ptr<ICryptoKey>& key);
std::string ComputeSHA256Fingerprint(const ICryptoKey& key);

// SHA-256(SHA-256(a) | b), 32 bytes; empty when a or b is empty.
flstd::ByteArrayWrapper ComputeChainedSHA256(const flstd::ByteArrayWrapper& a,
                                             const flstd::ByteArrayWrapper& b);

}  // namespace flencrypt
