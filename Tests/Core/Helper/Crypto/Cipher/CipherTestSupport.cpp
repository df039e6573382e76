#include "CipherTestSupport.h"

#include <cstdio>
#include <mutex>
#include <stdexcept>

#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace fltest {

namespace {

class CountingGenerator : public CryptoPP::RandomNumberGenerator {
public:
    explicit CountingGenerator(std::shared_ptr<uint8_t> next) : m_next(std::move(next)) {}
    void GenerateBlock(CryptoPP::byte* output, size_t size) override {
        for (size_t i = 0; i < size; ++i) {
            output[i] = (*m_next)++;
        }
    }

private:
    std::shared_ptr<uint8_t> m_next;
};

}  // namespace

std::unique_ptr<CryptoPP::RandomNumberGenerator> CountingRandomSource::CreateGenerator() const {
    return std::make_unique<CountingGenerator>(m_next);
}

flstd::ByteArrayWrapper FromHex(const std::string& hex) {
    if (hex.size() % 2 != 0) {
        throw std::invalid_argument("odd hex length");
    }
    flstd::ByteArrayWrapper bytes(hex.size() / 2);
    for (size_t i = 0; i < hex.size() / 2; ++i) {
        bytes.GetData()[i] = static_cast<uint8_t>(std::stoul(hex.substr(2 * i, 2), nullptr, 16));
    }
    return bytes;
}

std::string ToHex(const flstd::ByteArrayWrapper& bytes) {
    std::string hex;
    for (uint64_t i = 0; i < bytes.GetLength(); ++i) {
        char digits[3];
        std::snprintf(digits, sizeof digits, "%02x", bytes.GetData()[i]);
        hex += digits;
    }
    return hex;
}

flstd::ByteArrayWrapper FromText(const std::string& text) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::string ToText(const flstd::ByteArrayWrapper& bytes) {
    return bytes.IsEmpty() ? std::string()
                           : std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength());
}

flstd::ByteArrayWrapper PackKey(uint16_t type, const flstd::ByteArrayWrapper& data) {
    flstd::ByteArrayWrapper header = FromHex("0800000002000000");
    header.GetData()[2] = static_cast<uint8_t>(data.GetLength() & 0xFF);
    header.GetData()[3] = static_cast<uint8_t>(data.GetLength() >> 8);
    header.GetData()[6] = static_cast<uint8_t>(type & 0xFF);
    header.GetData()[7] = static_cast<uint8_t>(type >> 8);
    return header + data;
}

std::shared_ptr<flencrypt::CryptoKeyAES> MakeAESKey(const flstd::ByteArrayWrapper& keyBytes) {
    return std::make_shared<flencrypt::CryptoKeyAES>(PackKey(2, keyBytes));
}

std::shared_ptr<flencrypt::CryptoKeyRSA> SharedRSAKey() {
    static std::once_flag once;
    static std::shared_ptr<flencrypt::CryptoKeyRSA> key;
    std::call_once(once, [] {
        key = std::make_shared<flencrypt::CryptoKeyRSA>(false, flencrypt::RandomSource(), 2048);
    });
    return key;
}

}  // namespace fltest
