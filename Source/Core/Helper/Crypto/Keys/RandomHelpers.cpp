#include "Core/Helper/Crypto/Keys/RandomHelpers.h"

#include <cryptopp/integer.h>

#include <array>

#include "Core/Helper/CryptoErrors/CryptoException.h"

namespace flencrypt {
flstd::ByteArrayWrapper GenerateRandomBytes(CryptoPP::RandomNumberGenerator& generator, uint64_t length) {
    flstd::ByteArrayWrapper bytes(length);
    if (length != 0) generator.GenerateBlock(bytes.GetData(), length);
    return bytes;
}

void GenerateRandomBlock(CryptoPP::RandomNumberGenerator& generator, uint8_t* buffer, size_t length) {
    if (length != 0) generator.GenerateBlock(buffer, length);
}

uint64_t GenerateRandomNumberUpTo(CryptoPP::RandomNumberGenerator& generator, uint64_t maximum) {
    std::array<CryptoPP::byte, 8> encoded{};
    for (size_t i = 0; i < encoded.size(); ++i) {
        encoded[i] = static_cast<CryptoPP::byte>(maximum >> (8 * (encoded.size() - 1 - i)));
    }
    const CryptoPP::Integer max(encoded.data(), encoded.size(), CryptoPP::Integer::UNSIGNED,
                                CryptoPP::BIG_ENDIAN_ORDER);
    const CryptoPP::Integer drawn(generator, CryptoPP::Integer::Zero(), max);
    drawn.Encode(encoded.data(), encoded.size(), CryptoPP::Integer::UNSIGNED);
    uint64_t value = 0;
    for (const CryptoPP::byte b : encoded) value = (value << 8) | b;
    return value;
}

const std::wstring& GetBase62Alphabet() {
    // Built once; a function-local constant so that code running before main may use it too.
    static const std::wstring alphabet = L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    return alphabet;
}

std::wstring GenerateRandomBase62String(size_t length, const IRandomSource& source) {
    std::wstring text;
    if (length == 0) return text;
    const auto generator = source.CreateGenerator();
    const std::wstring& alphabet = GetBase62Alphabet();
    const auto last = static_cast<CryptoPP::word32>(alphabet.size() - 1);
    text.reserve(length);
    for (size_t i = 0; i < length; ++i) {
        const CryptoPP::word32 index = generator->GenerateWord32(0, last);
        // A generator may override GenerateWord32; none may index past the alphabet.
        if (index > last) {
            throw CryptoException("GenerateRandomBase62String: generator answered out of range",
                                  CryptoError::InvalidOperation);
        }
        text.push_back(alphabet[index]);
    }
    return text;
}

}  // namespace flencrypt
