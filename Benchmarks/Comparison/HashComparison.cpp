// SHA-256, SHA-512 and HMAC-SHA-512 over one message per iteration. The project's digest objects are
// one-shot (the digest is taken once), so the wrapper side builds one per message; the raw side reuses one
// library object, which Final restarts.
#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>

#include <cstdint>
#include <memory>

#include "ComparisonSupport.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_512.h"
#include "Core/Helper/Crypto/Hash/CryptoMAC_HMAC_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"

namespace {

using flbench::Corpus;
using flbench::SetBytes;

constexpr std::size_t kMacKeySize = 64;

const std::uint8_t* MacKeyBytes() {
    static const std::uint8_t* const key = [] {
        static std::uint8_t bytes[kMacKeySize];
        for (std::size_t i = 0; i < kMacKeySize; ++i) bytes[i] = static_cast<std::uint8_t>(0xA5 ^ (i * 7));
        return bytes;
    }();
    return key;
}

template <typename WrapperHash>
void WrapperHashBody(benchmark::State& state, std::size_t size) {
    const std::uint8_t* data = Corpus().data();
    for (auto _ : state) {
        WrapperHash hash;
        hash.Update(data, size);
        benchmark::DoNotOptimize(hash.Final());
    }
    SetBytes(state, size);
}

template <typename RawHash>
void RawHashBody(benchmark::State& state, std::size_t size) {
    const std::uint8_t* data = Corpus().data();
    RawHash hash;
    CryptoPP::byte digest[RawHash::DIGESTSIZE];
    for (auto _ : state) {
        hash.Update(data, size);
        hash.Final(digest);
        benchmark::DoNotOptimize(digest);
        benchmark::ClobberMemory();
    }
    SetBytes(state, size);
}

void WrapperHmacBody(benchmark::State& state, std::size_t size) {
    const std::uint8_t* data = Corpus().data();
    const auto key =
        flencrypt::CryptoKeyMAC::FromKeyBytes(flstd::ByteArrayWrapper(MacKeyBytes(), kMacKeySize));
    for (auto _ : state) {
        flencrypt::CryptoMAC_HMAC_SHA2_512 mac(key.as_nullable());
        mac.Update(data, size);
        benchmark::DoNotOptimize(mac.Final());
    }
    SetBytes(state, size);
}

void RawHmacBody(benchmark::State& state, std::size_t size) {
    const std::uint8_t* data = Corpus().data();
    CryptoPP::HMAC<CryptoPP::SHA512> mac(MacKeyBytes(), kMacKeySize);
    CryptoPP::byte tag[CryptoPP::HMAC<CryptoPP::SHA512>::DIGESTSIZE];
    for (auto _ : state) {
        mac.Update(data, size);
        mac.Final(tag);
        benchmark::DoNotOptimize(tag);
        benchmark::ClobberMemory();
    }
    SetBytes(state, size);
}

const bool kRegistered = [] {
    for (const auto& size : flbench::MessageSizes()) {
        const std::size_t n = size.bytes;
        flbench::RegisterPair(
            "SHA256", size,
            [n](benchmark::State& s) { WrapperHashBody<flencrypt::CryptoHashSHA2_256>(s, n); },
            [n](benchmark::State& s) { RawHashBody<CryptoPP::SHA256>(s, n); }, "Crypto++");
        flbench::RegisterPair(
            "SHA512", size,
            [n](benchmark::State& s) { WrapperHashBody<flencrypt::CryptoHashSHA2_512>(s, n); },
            [n](benchmark::State& s) { RawHashBody<CryptoPP::SHA512>(s, n); }, "Crypto++");
        flbench::RegisterPair(
            "HMAC-SHA512", size, [n](benchmark::State& s) { WrapperHmacBody(s, n); },
            [n](benchmark::State& s) { RawHmacBody(s, n); }, "Crypto++");
    }
    return true;
}();

}  // namespace
