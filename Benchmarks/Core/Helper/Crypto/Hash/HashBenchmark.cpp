#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Hash/CryptoMAC_HMAC_SHA2_512.h"
#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace {

constexpr uint64_t kPayloadSize = 64 * 1024;

flstd::ByteArrayWrapper Payload() {
    flstd::ByteArrayWrapper bytes(kPayloadSize);
    uint32_t state = 0x12345678;
    for (uint64_t i = 0; i < kPayloadSize; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes.GetData()[i] = static_cast<uint8_t>(state >> 24);
    }
    return bytes;
}

const std::shared_ptr<flencrypt::CryptoKeyRSA>& RsaKey() {
    static const auto key = std::make_shared<flencrypt::CryptoKeyRSA>(false, flencrypt::RandomSource(), 2048);
    return key;
}

void BM_Sha256_64KB(benchmark::State& state) {
    const flstd::ByteArrayWrapper payload = Payload();
    for (auto _ : state) {
        flencrypt::CryptoHashSHA2_256 hash;
        hash.UpdateBuffer(payload);
        benchmark::DoNotOptimize(hash.Final());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPayloadSize));
}
BENCHMARK(BM_Sha256_64KB);

void BM_HmacSha512_64KB(benchmark::State& state) {
    const flstd::ByteArrayWrapper payload = Payload();
    const std::string secret(64, 'k');
    const auto key = flencrypt::CryptoKeyMAC::FromKeyBytes(
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(secret.data()), secret.size()));
    for (auto _ : state) {
        flencrypt::CryptoMAC_HMAC_SHA2_512 mac(key);
        mac.Update(payload);
        benchmark::DoNotOptimize(mac.Final());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * kPayloadSize));
}
BENCHMARK(BM_HmacSha512_64KB);

void BM_Pbkdf2_10000Iterations(benchmark::State& state) {
    const std::string salt = "0123456789abcdef";
    const flstd::ByteArrayWrapper saltBytes(reinterpret_cast<const uint8_t*>(salt.data()), salt.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            flencrypt::PasswordHashPBKDF2::HashPassword("password", saltBytes, 10000, 64));
    }
}
BENCHMARK(BM_Pbkdf2_10000Iterations)->Unit(benchmark::kMillisecond);

void BM_PssSign(benchmark::State& state) {
    flencrypt::SignatureRSA_SHA2_512 signature(RsaKey());
    const flencrypt::RandomSource random;
    const std::string text = "the signable representation of a handshake message";
    const flstd::ByteArrayWrapper message(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(signature.Sign(message, random));
    }
}
BENCHMARK(BM_PssSign)->Unit(benchmark::kMicrosecond);

void BM_PssVerify(benchmark::State& state) {
    flencrypt::SignatureRSA_SHA2_512 signature(RsaKey());
    const std::string text = "the signable representation of a handshake message";
    const flstd::ByteArrayWrapper message(reinterpret_cast<const uint8_t*>(text.data()), text.size());
    const flstd::ByteArrayWrapper signed_ = signature.Sign(message, flencrypt::RandomSource());
    for (auto _ : state) {
        benchmark::DoNotOptimize(signature.Verify(message, signed_));
    }
}
BENCHMARK(BM_PssVerify)->Unit(benchmark::kMicrosecond);

}  // namespace
