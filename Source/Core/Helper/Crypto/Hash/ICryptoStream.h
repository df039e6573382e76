#pragma once

#include <cstdint>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// A streaming cipher run: bytes go in piece by piece, and each call hands back the output produced since
// the previous call.
class ICryptoStream {
public:
    virtual ~ICryptoStream() = default;

    // Pushes the bytes through and returns the output produced since the previous call.
    virtual flstd::ByteArrayWrapper Put(const flstd::ByteArrayWrapper& bytes) = 0;
    // Ends the message (writes the tag when encrypting, checks it when decrypting) and returns the output
    // produced since the previous call.
    virtual flstd::ByteArrayWrapper Finish() = 0;
};

}  // namespace flencrypt
