#include "Core/Helper/Crypto/Hash/ConstantTimeCompare.h"

#include <cryptopp/misc.h>

#include <cstddef>

namespace flencrypt {

bool ConstantTimeEquals(const uint8_t* a, uint64_t aLength, const uint8_t* b, uint64_t bLength) {
    if (aLength != bLength) {
        return false;
    }
    if (aLength == 0) {
        return true;
    }
    if (a == nullptr || b == nullptr) {
        return false;
    }
    return CryptoPP::VerifyBufsEqual(a, b, static_cast<size_t>(aLength));
}

bool ConstantTimeEquals(const flstd::ByteArrayWrapper& a, const flstd::ByteArrayWrapper& b) {
    return ConstantTimeEquals(a.GetData(), a.GetLength(), b.GetData(), b.GetLength());
}

bool ConstantTimeEquals(const flstd::ByteArrayWrapper& a, const flstd::ByteArrayTuple& b) {
    return ConstantTimeEquals(a.GetData(), a.GetLength(), b.second.get(), b.first);
}

}  // namespace flencrypt
