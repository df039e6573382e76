#pragma once

#include <cstdint>

namespace flencrypt {

// The AES block-cipher mode that CreateCipher builds for an AES key. The values are stored next to
// ciphertexts by callers, so they never change.
enum class BlockCipherMode : uint32_t {
    CBC = 1,
    CCM = 2,
    EAX = 3,
    GCM = 4,
};

}  // namespace flencrypt
