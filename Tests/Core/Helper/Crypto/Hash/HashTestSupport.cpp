#include "Core/Helper/Crypto/Hash/HashTestSupport.h"

#include <stdexcept>

#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace fltest {

std::string ToHex(const flstd::ByteArrayWrapper& bytes) {
    static const char* const kDigits = "0123456789abcdef";
    std::string hex;
    for (uint64_t i = 0; i < bytes.GetLength(); ++i) {
        hex.push_back(kDigits[bytes.GetData()[i] >> 4]);
        hex.push_back(kDigits[bytes.GetData()[i] & 0x0F]);
    }
    return hex;
}

flstd::ByteArrayWrapper FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        throw std::invalid_argument("odd hex length");
    }
    flstd::ByteArrayWrapper bytes(static_cast<uint64_t>(hex.size() / 2));
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        bytes.GetData()[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    }
    return bytes;
}

flstd::ByteArrayWrapper Bytes(const std::string& text) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

const std::shared_ptr<flencrypt::CryptoKeyRSA>& SharedRsaKey() {
    static const std::shared_ptr<flencrypt::CryptoKeyRSA> key =
        std::make_shared<flencrypt::CryptoKeyRSA>(false, flencrypt::RandomSource(), 2048);
    return key;
}

}  // namespace fltest
