#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Core/SecureNetwork/Handshake/CipherFactory.h"

namespace flsecurenetwork {

// The symmetric ciphers a handshake peer offers and accepts, by their numeric ids, in the own order of
// preference. Id 0 is no cipher.
class ISupportedCiphers {
public:
    virtual ~ISupportedCiphers() = default;

    // The id is one of the own table.
    virtual bool IsSupported(int32_t cipherId) const = 0;
    // The own table, most preferred first.
    virtual const std::vector<int32_t>& GetSupported() const = 0;
    // The factory of the id's cipher; null for an id without one.
    virtual std::shared_ptr<flencrypt::CipherFactory> CreateCipherFactory(int32_t cipherId) const = 0;
    // The first id of the own table, in the own order, that the peer offers; 0 when there is none.
    virtual int32_t ChooseCommon(const std::vector<int32_t>& offeredIds) const = 0;
};

}  // namespace flsecurenetwork
