#pragma once

#include <memory>
#include <type_traits>

#include "Core/Helper/Crypto/CommandCrypto/HashFactory.h"

namespace flencrypt {

// The hash factory of one hash class (CryptoHashSHA2_256, CryptoHashSHA2_512). Holds no state.
template <class Hash>
class HashFactoryTemplate : public HashFactory {
    static_assert(std::is_base_of_v<ICryptoHash, Hash>, "HashFactoryTemplate needs a hash class");

public:
    std::shared_ptr<ICryptoHash> Create() const override { return std::make_shared<Hash>(); }
};

}  // namespace flencrypt
