#include <benchmark/benchmark.h>

#include <string>

#include "Core/Helper/Crypto/Srp/SRP.h"

namespace {

using flencrypt::SRP;
using flstd::ByteArrayWrapper;

const std::wstring kIdentity = L"alice@example.com";
const std::wstring kPassword = L"correct horse battery staple";

// A verifier is made once per account and password change.
void BM_CreatePasswordVerifier(benchmark::State& state) {
    const ByteArrayWrapper salt = SRP::GenerateSalt();
    for (auto _ : state) {
        benchmark::DoNotOptimize(SRP::CreatePasswordVerifier(salt, kIdentity, kPassword));
    }
}
BENCHMARK(BM_CreatePasswordVerifier);

// One whole agreement: both ephemeral values and both session keys with two extra keys, as a login does.
void BM_KeyAgreement(benchmark::State& state) {
    const ByteArrayWrapper salt = SRP::GenerateSalt();
    const ByteArrayWrapper verifier = SRP::CreatePasswordVerifier(salt, kIdentity, kPassword);
    for (auto _ : state) {
        SRP client(kPassword);
        SRP server;
        SRP::ExtraKeyMap serverKeys{{"a", {}}, {"b", {}}};
        SRP::ExtraKeyMap clientKeys{{"a", {}}, {"b", {}}};
        const auto session = server.ComputeServerSessionKey(client.GenerateClientKey(), verifier, serverKeys);
        if (!session) {
            state.SkipWithError("server failed");
            break;
        }
        const auto key = client.ComputeClientSessionKey(session->serverKey, salt, kIdentity, clientKeys);
        if (!key || *key != session->sessionKey) {
            state.SkipWithError("keys differ");
            break;
        }
        benchmark::DoNotOptimize(key);
    }
}
BENCHMARK(BM_KeyAgreement)->Unit(benchmark::kMillisecond);

}  // namespace
