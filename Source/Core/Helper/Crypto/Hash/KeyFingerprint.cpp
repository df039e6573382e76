#include "Core/Helper/Crypto/Hash/KeyFingerprint.h"

#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Keys/ICryptoKey.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/Base64.h"

namespace flencrypt {

std::string ComputeSHA256Fingerprint(const std::shared_ptr<ICryptoKey>& key) {
    if (!key) {
        throw CryptoException("ComputeSHA256Fingerprint: no key", CryptoError::InvalidKey);
    }
    return ComputeSHA256Fingerprint(*key);
}

std::string ComputeSHA256Fingerprint(const ICryptoKey& key) {
    CryptoHashSHA2_256 hash;
    hash.UpdateBuffer(key.ExportPublicKey());
    const std::wstring base64 = flstd::Base64Encode(hash.Final());
    // Base64 text is ASCII; the padding is dropped by cutting at the first "=".
    std::string text = "SHA256:";
    for (const wchar_t c : base64) {
        if (c == L'=') {
            break;
        }
        text.push_back(static_cast<char>(c));
    }
    return text;
}

flstd::ByteArrayWrapper ComputeChainedSHA256(const flstd::ByteArrayWrapper& a,
                                             const flstd::ByteArrayWrapper& b) {
    if (a.IsEmpty() || b.IsEmpty()) {
        return flstd::ByteArrayWrapper();
    }
    CryptoHashSHA2_256 inner;
    inner.UpdateBuffer(a);
    CryptoHashSHA2_256 outer;
    outer.UpdateBuffer(inner.Final());
    outer.UpdateBuffer(b);
    return outer.Final();
}

}  // namespace flencrypt
