#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Crypto/CommandCrypto/ISupportedHashes.h"

namespace flsecurenetwork {

// The hashes the handshake speaks: 2 (SHA-512), preferred, then 1 (SHA-256). Every instance answers from
// one constant process-wide table, so instances may be shared between threads freely.
class HandshakeSupportedHashes : public ISupportedHashes {
public:
    static constexpr uint32_t HashSHA2_256 = 1;
    static constexpr uint32_t HashSHA2_512 = 2;
    // ChooseCommon's answer when the peer offers nothing we speak.
    static constexpr uint32_t NoHash = 0;

    bool IsSupported(uint32_t hashId) const override;
    // [2, 1].
    const std::vector<uint32_t>& GetSupported() const override;
    // 1: a SHA-256 factory; 2: a SHA-512 factory; any other id: null.
    std::shared_ptr<flencrypt::HashFactory> CreateHashFactory(uint32_t hashId) const override;
    // The peer's order and repeated ids do not matter; ids we do not speak are ignored.
    uint32_t ChooseCommon(const std::vector<uint32_t>& offeredIds) const override;
};

}  // namespace flsecurenetwork
