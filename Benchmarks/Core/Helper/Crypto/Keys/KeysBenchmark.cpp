#include <benchmark/benchmark.h>

#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace {

// Random bytes for IVs, nonces and salts come from the thread's pool; 4 KB is a typical large request.
void BM_RandomBytes4KB(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(flencrypt::RandomSource::GenerateBytes(4096));
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_RandomBytes4KB);

// The same through one generator kept for the loop, without the per-call generator allocation.
void BM_RandomBlock4KBOneGenerator(benchmark::State& state) {
    const auto generator = flencrypt::RandomSource().CreateGenerator();
    uint8_t buffer[4096];
    for (auto _ : state) {
        flencrypt::GenerateRandomBlock(*generator, buffer, sizeof buffer);
        benchmark::DoNotOptimize(buffer);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 4096);
}
BENCHMARK(BM_RandomBlock4KBOneGenerator);

void BM_AESKeyExport(benchmark::State& state) {
    const flencrypt::CryptoKeyAES key(false, flencrypt::RandomSource());
    for (auto _ : state) {
        benchmark::DoNotOptimize(key.ExportKey());
    }
}
BENCHMARK(BM_AESKeyExport);

void BM_AESKeyImport(benchmark::State& state) {
    const auto packed = flencrypt::CryptoKeyAES(false, flencrypt::RandomSource()).ExportKey();
    for (auto _ : state) {
        const flencrypt::CryptoKeyAES key(packed);
        benchmark::DoNotOptimize(key.GetKeyData().GetData());
    }
}
BENCHMARK(BM_AESKeyImport);

void BM_AESKeyGenerate(benchmark::State& state) {
    for (auto _ : state) {
        const flencrypt::CryptoKeyAES key(false, flencrypt::RandomSource());
        benchmark::DoNotOptimize(key.GetKeyData().GetData());
    }
}
BENCHMARK(BM_AESKeyGenerate);

}  // namespace
