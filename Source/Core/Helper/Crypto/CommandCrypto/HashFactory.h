#pragma once

#include <memory>

#include "Core/Helper/Crypto/Hash/ICryptoHash.h"

namespace flencrypt {

// Makes fresh hash objects of one algorithm, so that a negotiated hash can be handed round as a value and
// every digest starts from a clean object.
class HashFactory {
public:
    virtual ~HashFactory() = default;

    // A new hash object, never null.
    virtual std::shared_ptr<ICryptoHash> Create() const = 0;
};

}  // namespace flencrypt
