#pragma once

#include <boost/uuid/uuid.hpp>

#include "Core/Helper/Crypto/Hash/IUuidGenerator.h"

namespace flencrypt {

// Version-4 random UUIDs from the system's generator. No state; safe on any thread.
class UuidGenerator : public IUuidGenerator {
public:
    // Throws (boost's entropy error) when the system's generator fails.
    boost::uuids::uuid Generate() override;
};

}  // namespace flencrypt
