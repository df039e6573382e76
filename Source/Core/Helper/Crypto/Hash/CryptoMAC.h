#pragma once

#include <cstdint>
#include <memory>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace CryptoPP {
class MessageAuthenticationCode;
}

namespace flencrypt {

// A message authentication code over a keyed Crypto++ MAC. The value is computed on the first Final and
// cached; input given after that is ignored. Not copyable; one thread at a time.
class CryptoMAC {
public:
    virtual ~CryptoMAC();
    CryptoMAC(const CryptoMAC&) = delete;
    CryptoMAC& operator=(const CryptoMAC&) = delete;

    // Feed bytes; ignored once the MAC has been taken.
    void Update(const flstd::ByteArrayWrapper& bytes);
    void Update(const flstd::ByteArrayTuple& bytes);
    void Update(const uint8_t* data, uint64_t length);

    // The MAC: computed on the first call, then cached. Each call returns a fresh copy.
    flstd::ByteArrayWrapper Final();

    // True when Final equals `expected`: the lengths are compared first, then the bytes in constant time,
    // so the time taken does not tell where a forged tag first differs.
    bool Verify(const flstd::ByteArrayWrapper& expected);
    bool Verify(const flstd::ByteArrayTuple& expected);

    // The MAC length in bytes.
    uint32_t GetMacSize() const;

protected:
    // Takes ownership of the keyed library MAC (not null).
    explicit CryptoMAC(std::unique_ptr<CryptoPP::MessageAuthenticationCode> mac);

private:
    std::unique_ptr<CryptoPP::MessageAuthenticationCode> m_mac;
    // Empty until the first Final.
    flstd::ByteArrayWrapper m_value;
};

}  // namespace flencrypt
