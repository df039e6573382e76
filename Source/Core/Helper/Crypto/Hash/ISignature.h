#pragma once

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

class IRandomSource;

// Signs byte strings and verifies signatures over them.
class ISignature {
public:
    virtual ~ISignature() = default;

    // The signature over the message; random values (salts) come from the source.
    virtual flstd::ByteArrayWrapper Sign(const flstd::ByteArrayWrapper& message,
                                         const IRandomSource& random) = 0;
    // True when the signature is valid for the message; a wrong signature gives false, not an exception.
    virtual bool Verify(const flstd::ByteArrayWrapper& message, const flstd::ByteArrayWrapper& signature) = 0;
};

}  // namespace flencrypt
