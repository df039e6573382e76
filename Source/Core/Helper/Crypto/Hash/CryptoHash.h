#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Hash/ICryptoHash.h"

namespace CryptoPP {
class HashTransformation;
}

namespace flencrypt {

// A digest object over a Crypto++ hash. The digest is computed on the first Final and kept; later input is
// ignored. Not copyable; one thread at a time.
class CryptoHash : public ICryptoHash {
public:
    ~CryptoHash() override;
    CryptoHash(const CryptoHash&) = delete;
    CryptoHash& operator=(const CryptoHash&) = delete;

    void UpdateString(const std::string& text) override;
    void UpdateByteArray(const flstd::ByteArrayTuple& bytes) override;
    void UpdateBuffer(const flstd::ByteArrayWrapper& bytes) override;
    void Update(const uint8_t* data, uint64_t length) override;
    flstd::ByteArrayTuple FinalShared() override;
    flstd::ByteArrayWrapper Final() override;
    bool VerifyBytes(const flstd::ByteArrayTuple& expected) override;
    // The digest is compared in constant time once the lengths match, so the time taken does not tell
    // where a guessed value first differs.
    bool Verify(const flstd::ByteArrayWrapper& expected) override;

    // The digest length in bytes.
    uint32_t GetDigestSize() const;

protected:
    // Takes ownership of the library hash (not null).
    explicit CryptoHash(std::unique_ptr<CryptoPP::HashTransformation> hash);

private:
    std::unique_ptr<CryptoPP::HashTransformation> m_hash;
    // Empty until the first Final.
    flstd::ByteArrayWrapper m_digest;
};

}  // namespace flencrypt
