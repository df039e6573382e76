#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/Crypto/CommandCrypto/HashFactory.h"

namespace flsecurenetwork {

// The hash algorithms a handshake peer offers and accepts, by their numeric ids, in the own order of
// preference.
class ISupportedHashes {
public:
    virtual ~ISupportedHashes() = default;

    // The id is one of the own table.
    virtual bool IsSupported(uint32_t hashId) const = 0;
    // The own table, most preferred first.
    virtual const std::vector<uint32_t>& GetSupported() const = 0;
    // The factory of the id's hash; null for an id without one.
    virtual std::shared_ptr<flencrypt::HashFactory> CreateHashFactory(uint32_t hashId) const = 0;
    // The first id of the own table, in the own order, that the peer offers; 0 when there is none.
    virtual uint32_t ChooseCommon(const std::vector<uint32_t>& offeredIds) const = 0;
};

}  // namespace flsecurenetwork
