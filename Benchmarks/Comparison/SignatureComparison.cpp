// RSA-PSS with SHA-512 (2048-bit key, 64-byte salt) signing and verifying one message per iteration. The
// raw side keeps one Crypto++ signer and verifier for the same key and an AutoSeededRandomPool.
#include <cryptopp/osrng.h>
#include <cryptopp/pssr.h>
#include <cryptopp/rsa.h>
#include <cryptopp/sha.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "ComparisonSupport.h"
#include "Core/Helper/Crypto/Hash/SignatureRSA_SHA2_512.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyRSA.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace {

using flbench::Corpus;
using flbench::SetBytes;
using Scheme = CryptoPP::RSASS<CryptoPP::PSS, CryptoPP::SHA512>;

const std::shared_ptr<flencrypt::CryptoKeyRSA>& RsaKey() {
    static const auto key = std::make_shared<flencrypt::CryptoKeyRSA>(false, flencrypt::RandomSource(), 2048);
    return key;
}

flstd::ByteArrayWrapper Message(std::size_t size) { return flstd::ByteArrayWrapper(Corpus().data(), size); }

void WrapperSign(benchmark::State& state, std::size_t size) {
    const flstd::ByteArrayWrapper message = Message(size);
    flencrypt::SignatureRSA_SHA2_512 signature(RsaKey());
    const flencrypt::RandomSource random;
    for (auto _ : state) benchmark::DoNotOptimize(signature.Sign(message, random));
    SetBytes(state, size);
}

void RawSign(benchmark::State& state, std::size_t size) {
    const flstd::ByteArrayWrapper message = Message(size);
    CryptoPP::AutoSeededRandomPool rng;
    const Scheme::Signer signer(*RsaKey()->GetPrivateFunction());
    std::vector<CryptoPP::byte> signature(signer.MaxSignatureLength());
    for (auto _ : state) {
        benchmark::DoNotOptimize(signer.SignMessage(rng, message.GetData(), size, signature.data()));
        benchmark::ClobberMemory();
    }
    SetBytes(state, size);
}

void WrapperVerify(benchmark::State& state, std::size_t size) {
    const flstd::ByteArrayWrapper message = Message(size);
    flencrypt::SignatureRSA_SHA2_512 signature(RsaKey());
    const flstd::ByteArrayWrapper signed_ = signature.Sign(message, flencrypt::RandomSource());
    for (auto _ : state) {
        if (!signature.Verify(message, signed_)) {
            state.SkipWithError("signature not valid");
            return;
        }
    }
    SetBytes(state, size);
}

void RawVerify(benchmark::State& state, std::size_t size) {
    const flstd::ByteArrayWrapper message = Message(size);
    const flstd::ByteArrayWrapper signed_ =
        flencrypt::SignatureRSA_SHA2_512(RsaKey()).Sign(message, flencrypt::RandomSource());
    const Scheme::Verifier verifier(*RsaKey()->GetPublicFunction());
    for (auto _ : state) {
        if (!verifier.VerifyMessage(message.GetData(), size, signed_.GetData(),
                                    static_cast<std::size_t>(signed_.GetLength()))) {
            state.SkipWithError("signature not valid");
            return;
        }
    }
    SetBytes(state, size);
}

const bool kRegistered = [] {
    for (const auto& size : flbench::MessageSizes()) {
        const std::size_t n = size.bytes;
        flbench::RegisterPair(
            "RSA-PSS-Sign", size, [n](benchmark::State& s) { WrapperSign(s, n); },
            [n](benchmark::State& s) { RawSign(s, n); }, "Crypto++");
        flbench::RegisterPair(
            "RSA-PSS-Verify", size, [n](benchmark::State& s) { WrapperVerify(s, n); },
            [n](benchmark::State& s) { RawVerify(s, n); }, "Crypto++");
    }
    return true;
}();

}  // namespace
