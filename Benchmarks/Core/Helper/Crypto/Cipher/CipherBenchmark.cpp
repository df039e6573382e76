#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/Cipher/CreateCipher.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace {

// 64 KiB less one byte: the largest message CCM carries with its 13-byte nonce, so all four modes run on
// the same input.
constexpr uint64_t kMessageSize = 65535;
constexpr uint64_t kRsaMessageSize = 500;

std::shared_ptr<flencrypt::ICryptoKey> AesKey() {
    static const auto key = std::make_shared<flencrypt::CryptoKeyAES>(false, flencrypt::RandomSource());
    return key;
}

std::shared_ptr<flencrypt::ICryptoKey> RsaKey() {
    static const auto key = std::make_shared<flencrypt::CryptoKeyRSA>(false, flencrypt::RandomSource(), 2048);
    return key;
}

void BM_Encrypt(benchmark::State& state, flencrypt::BlockCipherMode mode) {
    const flencrypt::RandomSource random;
    const auto cipher = flencrypt::CreateCipher(AesKey(), mode);
    const flstd::ByteArrayWrapper plain = flencrypt::RandomSource::GenerateBytes(kMessageSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cipher->Encrypt(plain, random));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMessageSize));
}

void BM_Decrypt(benchmark::State& state, flencrypt::BlockCipherMode mode) {
    const flencrypt::RandomSource random;
    const auto cipher = flencrypt::CreateCipher(AesKey(), mode);
    const flstd::ByteArrayWrapper encrypted =
        cipher->Encrypt(flencrypt::RandomSource::GenerateBytes(kMessageSize), random);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cipher->Decrypt(encrypted, random));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kMessageSize));
}

BENCHMARK_CAPTURE(BM_Encrypt, AES_CBC, flencrypt::BlockCipherMode::CBC);
BENCHMARK_CAPTURE(BM_Decrypt, AES_CBC, flencrypt::BlockCipherMode::CBC);
BENCHMARK_CAPTURE(BM_Encrypt, AES_GCM, flencrypt::BlockCipherMode::GCM);
BENCHMARK_CAPTURE(BM_Decrypt, AES_GCM, flencrypt::BlockCipherMode::GCM);
BENCHMARK_CAPTURE(BM_Encrypt, AES_CCM, flencrypt::BlockCipherMode::CCM);
BENCHMARK_CAPTURE(BM_Decrypt, AES_CCM, flencrypt::BlockCipherMode::CCM);
BENCHMARK_CAPTURE(BM_Encrypt, AES_EAX, flencrypt::BlockCipherMode::EAX);
BENCHMARK_CAPTURE(BM_Decrypt, AES_EAX, flencrypt::BlockCipherMode::EAX);

void BM_RsaOaepEncrypt(benchmark::State& state) {
    const flencrypt::RandomSource random;
    const auto cipher = flencrypt::CreateCipher(RsaKey(), flencrypt::BlockCipherMode::CBC);
    const flstd::ByteArrayWrapper plain = flencrypt::RandomSource::GenerateBytes(kRsaMessageSize);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cipher->Encrypt(plain, random));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kRsaMessageSize));
}
BENCHMARK(BM_RsaOaepEncrypt);

void BM_RsaOaepDecrypt(benchmark::State& state) {
    const flencrypt::RandomSource random;
    const auto cipher = flencrypt::CreateCipher(RsaKey(), flencrypt::BlockCipherMode::CBC);
    const flstd::ByteArrayWrapper encrypted =
        cipher->Encrypt(flencrypt::RandomSource::GenerateBytes(kRsaMessageSize), random);
    for (auto _ : state) {
        benchmark::DoNotOptimize(cipher->Decrypt(encrypted, random));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(kRsaMessageSize));
}
BENCHMARK(BM_RsaOaepDecrypt);

}  // namespace
