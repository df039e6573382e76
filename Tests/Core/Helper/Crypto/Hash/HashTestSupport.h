#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace fltest {

// Lower-case hex of the bytes.
std::string ToHex(const flstd::ByteArrayWrapper& bytes);
// The bytes of a hex text (two digits per byte).
flstd::ByteArrayWrapper FromHex(const std::string& hex);
// The bytes of a text, without terminator.
flstd::ByteArrayWrapper Bytes(const std::string& text);

// One 2048-bit RSA key pair for the whole test program: generating keys is slow under the sanitizers.
const std::shared_ptr<flencrypt::CryptoKeyRSA>& SharedRsaKey();

}  // namespace fltest
