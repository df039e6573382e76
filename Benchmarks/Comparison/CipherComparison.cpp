// AES-CBC, AES-GCM, AES-CCM and AES-EAX: one message per iteration (CCM: see below), encrypted into the
// project's format (CBC: IV + PKCS#7-padded ciphertext; the authenticated modes: u32 nonce length, nonce,
// ciphertext, 16-byte tag) with a fresh random IV or nonce each time, and decrypted back.
//
// The raw side does the same with Crypto++ the way a caller that cares about speed would: one mode object
// keyed once, a new IV per message (Resynchronize / EncryptAndAuthenticate), output into a buffer that is
// reused, IVs from an AutoSeededRandomPool. Each raw AEAD object handles one throwaway message before it
// is timed: Crypto++ (8.7) EAX takes the IV in twice when EncryptAndAuthenticate or DecryptAndVerify is the
// first call after SetKeyWithIV, and gets that first message wrong (checked against EAX built from CMAC and
// CTR); every later message is right.
//
// CCM with its 13-byte nonce carries at most 65535 bytes per message: at 64 KiB it is measured as one
// message of 65535 bytes, at 1 MiB as 16 such messages per iteration.
#include <cryptopp/aes.h>
#include <cryptopp/ccm.h>
#include <cryptopp/eax.h>
#include <cryptopp/gcm.h>
#include <cryptopp/modes.h>
#include <cryptopp/osrng.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ComparisonSupport.h"
#include "Core/Helper/Crypto/Cipher/BlockCipherMode.h"
#include "Core/Helper/Crypto/Cipher/CipherAESCCM.h"
#include "Core/Helper/Crypto/Cipher/CipherAESEAX.h"
#include "Core/Helper/Crypto/Cipher/CipherAESGCM.h"
#include "Core/Helper/Crypto/Cipher/CreateCipher.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"

namespace {

using flbench::Corpus;
using flbench::SetBytes;

constexpr std::size_t kBlock = 16;
constexpr std::size_t kTag = 16;
constexpr std::size_t kLengthField = 4;
constexpr std::size_t kCcmMaxMessage = 65535;

const std::shared_ptr<flencrypt::CryptoKeyAES>& AesKey() {
    static const auto key = std::make_shared<flencrypt::CryptoKeyAES>(false, flencrypt::RandomSource());
    return key;
}

const std::uint8_t* KeyBytes() { return AesKey()->GetKeyData().GetData(); }
std::size_t KeyLength() { return static_cast<std::size_t>(AesKey()->GetKeyData().GetLength()); }

// The messages of one iteration: `count` consecutive corpus slices of `length` bytes each.
struct Messages {
    std::size_t count;
    std::size_t length;
    std::vector<flstd::ByteArrayWrapper> plain;

    std::uint64_t Bytes() const { return static_cast<std::uint64_t>(count) * length; }
};

Messages MakeMessages(std::size_t size, bool ccm) {
    Messages m{1, size, {}};
    if (ccm && size > kCcmMaxMessage) {
        m.count = size / (kCcmMaxMessage + 1);
        m.length = kCcmMaxMessage;
    } else if (ccm) {
        m.length = std::min(size, kCcmMaxMessage);
    }
    for (std::size_t i = 0; i < m.count; ++i) {
        m.plain.emplace_back(Corpus().data() + i * m.length, m.length);
    }
    return m;
}

std::vector<flstd::ByteArrayWrapper> EncryptAll(const flencrypt::ICipher& cipher, const Messages& m) {
    const flencrypt::RandomSource random;
    std::vector<flstd::ByteArrayWrapper> encrypted;
    for (const auto& plain : m.plain) encrypted.push_back(cipher.Encrypt(plain, random));
    return encrypted;
}

// --- The project's ciphers ---

void WrapperEncrypt(benchmark::State& state, flencrypt::BlockCipherMode mode, std::size_t size) {
    const bool ccm = mode == flencrypt::BlockCipherMode::CCM;
    const Messages m = MakeMessages(size, ccm);
    const auto cipher = flencrypt::CreateCipher(AesKey(), mode);
    const flencrypt::RandomSource random;
    for (auto _ : state) {
        for (const auto& plain : m.plain) benchmark::DoNotOptimize(cipher->Encrypt(plain, random));
    }
    SetBytes(state, m.Bytes());
}

void WrapperDecrypt(benchmark::State& state, flencrypt::BlockCipherMode mode, std::size_t size) {
    const bool ccm = mode == flencrypt::BlockCipherMode::CCM;
    const Messages m = MakeMessages(size, ccm);
    const auto cipher = flencrypt::CreateCipher(AesKey(), mode);
    const std::vector<flstd::ByteArrayWrapper> encrypted = EncryptAll(*cipher, m);
    const flencrypt::RandomSource random;
    for (auto _ : state) {
        for (const auto& message : encrypted) benchmark::DoNotOptimize(cipher->Decrypt(message, random));
    }
    SetBytes(state, m.Bytes());
}

// --- Crypto++ directly: CBC with PKCS#7 padding ---

// IV, then the padded ciphertext; returns the length written.
std::size_t RawCbcEncrypt(CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption& mode,
                          CryptoPP::RandomNumberGenerator& rng, const std::uint8_t* in, std::size_t length,
                          std::uint8_t* out) {
    rng.GenerateBlock(out, kBlock);
    mode.Resynchronize(out, kBlock);
    const std::size_t whole = length - length % kBlock;
    if (whole > 0) mode.ProcessData(out + kBlock, in, whole);
    std::uint8_t last[kBlock];
    const std::size_t rest = length - whole;
    std::memcpy(last, in + whole, rest);
    std::memset(last + rest, static_cast<int>(kBlock - rest), kBlock - rest);
    mode.ProcessData(out + kBlock + whole, last, kBlock);
    return kBlock + whole + kBlock;
}

// Returns the plaintext length, or SIZE_MAX for bad padding.
std::size_t RawCbcDecrypt(CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption& mode, const std::uint8_t* in,
                          std::size_t length, std::uint8_t* out) {
    mode.Resynchronize(in, kBlock);
    const std::size_t body = length - kBlock;
    mode.ProcessData(out, in + kBlock, body);
    const std::uint8_t pad = out[body - 1];
    if (pad == 0 || pad > kBlock) return SIZE_MAX;
    for (std::size_t i = body - pad; i < body; ++i) {
        if (out[i] != pad) return SIZE_MAX;
    }
    return body - pad;
}

void RawCbcEncryptBody(benchmark::State& state, std::size_t size) {
    const Messages m = MakeMessages(size, false);
    CryptoPP::AutoSeededRandomPool rng;
    CryptoPP::CBC_Mode<CryptoPP::AES>::Encryption mode;
    const std::uint8_t zeroIv[kBlock] = {};
    mode.SetKeyWithIV(KeyBytes(), KeyLength(), zeroIv, kBlock);
    std::vector<std::uint8_t> out(m.length + 2 * kBlock);
    for (auto _ : state) {
        for (const auto& plain : m.plain) {
            benchmark::DoNotOptimize(RawCbcEncrypt(mode, rng, plain.GetData(), m.length, out.data()));
            benchmark::ClobberMemory();
        }
    }
    SetBytes(state, m.Bytes());
}

void RawCbcDecryptBody(benchmark::State& state, std::size_t size) {
    const Messages m = MakeMessages(size, false);
    const std::vector<flstd::ByteArrayWrapper> encrypted =
        EncryptAll(*flencrypt::CreateCipher(AesKey(), flencrypt::BlockCipherMode::CBC), m);
    CryptoPP::CBC_Mode<CryptoPP::AES>::Decryption mode;
    const std::uint8_t zeroIv[kBlock] = {};
    mode.SetKeyWithIV(KeyBytes(), KeyLength(), zeroIv, kBlock);
    std::vector<std::uint8_t> out(m.length + 2 * kBlock);
    for (auto _ : state) {
        for (const auto& message : encrypted) {
            const std::size_t length = RawCbcDecrypt(
                mode, message.GetData(), static_cast<std::size_t>(message.GetLength()), out.data());
            if (length != m.length) {
                state.SkipWithError("raw CBC decryption failed");
                return;
            }
            benchmark::ClobberMemory();
        }
    }
    SetBytes(state, m.Bytes());
}

// --- Crypto++ directly: the authenticated modes ---

// Keys the object and runs one throwaway message through it (see the top of the file).
void KeyAndWarmUp(CryptoPP::AuthenticatedSymmetricCipher& mode, std::size_t nonceSize) {
    const std::vector<std::uint8_t> nonce(nonceSize);
    mode.SetKeyWithIV(KeyBytes(), KeyLength(), nonce.data(), nonceSize);
    const std::uint8_t in[1] = {0};
    std::uint8_t out[1];
    std::uint8_t tag[kTag] = {};
    const int nonceLength = static_cast<int>(nonceSize);
    if (mode.IsForwardTransformation()) {
        mode.EncryptAndAuthenticate(out, tag, kTag, nonce.data(), nonceLength, nullptr, 0, in, sizeof(in));
    } else {
        benchmark::DoNotOptimize(
            mode.DecryptAndVerify(out, tag, kTag, nonce.data(), nonceLength, nullptr, 0, in, sizeof(in)));
    }
}

template <typename Mode>
void RawAeadEncryptBody(benchmark::State& state, std::size_t size, std::size_t nonceSize, bool ccm) {
    const Messages m = MakeMessages(size, ccm);
    CryptoPP::AutoSeededRandomPool rng;
    typename Mode::Encryption mode;
    KeyAndWarmUp(mode, nonceSize);
    std::vector<std::uint8_t> out(kLengthField + nonceSize + m.length + kTag);
    std::uint8_t* nonce = out.data() + kLengthField;
    std::uint8_t* body = nonce + nonceSize;
    for (auto _ : state) {
        for (const auto& plain : m.plain) {
            const auto n = static_cast<std::uint32_t>(nonceSize);
            out[0] = static_cast<std::uint8_t>(n);
            out[1] = static_cast<std::uint8_t>(n >> 8);
            out[2] = static_cast<std::uint8_t>(n >> 16);
            out[3] = static_cast<std::uint8_t>(n >> 24);
            rng.GenerateBlock(nonce, nonceSize);
            mode.EncryptAndAuthenticate(body, body + m.length, kTag, nonce, static_cast<int>(nonceSize),
                                        nullptr, 0, plain.GetData(), m.length);
            benchmark::ClobberMemory();
        }
    }
    SetBytes(state, m.Bytes());
}

template <typename Mode>
void RawAeadDecryptBody(benchmark::State& state, flencrypt::BlockCipherMode projectMode, std::size_t size,
                        std::size_t nonceSize, bool ccm) {
    const Messages m = MakeMessages(size, ccm);
    const std::vector<flstd::ByteArrayWrapper> encrypted =
        EncryptAll(*flencrypt::CreateCipher(AesKey(), projectMode), m);
    typename Mode::Decryption mode;
    KeyAndWarmUp(mode, nonceSize);
    std::vector<std::uint8_t> out(m.length);
    for (auto _ : state) {
        for (const auto& message : encrypted) {
            const std::uint8_t* in = message.GetData();
            const std::uint8_t* nonce = in + kLengthField;
            const std::uint8_t* body = nonce + nonceSize;
            if (!mode.DecryptAndVerify(out.data(), body + m.length, kTag, nonce, static_cast<int>(nonceSize),
                                       nullptr, 0, body, m.length)) {
                state.SkipWithError("raw decryption failed");
                return;
            }
            benchmark::ClobberMemory();
        }
    }
    SetBytes(state, m.Bytes());
}

template <typename Mode>
void RegisterAead(const char* name, flencrypt::BlockCipherMode projectMode, std::size_t nonceSize, bool ccm) {
    for (const auto& size : flbench::MessageSizes()) {
        const std::size_t n = size.bytes;
        const std::string label =
            ccm && n > kCcmMaxMessage / 2 ? "Crypto++, 65535 B per message" : "Crypto++";
        flbench::RegisterPair(
            std::string(name) + "-Encrypt", size,
            [projectMode, n](benchmark::State& s) { WrapperEncrypt(s, projectMode, n); },
            [n, nonceSize, ccm](benchmark::State& s) { RawAeadEncryptBody<Mode>(s, n, nonceSize, ccm); },
            label);
        flbench::RegisterPair(
            std::string(name) + "-Decrypt", size,
            [projectMode, n](benchmark::State& s) { WrapperDecrypt(s, projectMode, n); },
            [projectMode, n, nonceSize, ccm](benchmark::State& s) {
                RawAeadDecryptBody<Mode>(s, projectMode, n, nonceSize, ccm);
            },
            label);
    }
}

const bool kRegistered = [] {
    for (const auto& size : flbench::MessageSizes()) {
        const std::size_t n = size.bytes;
        flbench::RegisterPair(
            "AES-CBC-Encrypt", size,
            [n](benchmark::State& s) { WrapperEncrypt(s, flencrypt::BlockCipherMode::CBC, n); },
            [n](benchmark::State& s) { RawCbcEncryptBody(s, n); }, "Crypto++");
        flbench::RegisterPair(
            "AES-CBC-Decrypt", size,
            [n](benchmark::State& s) { WrapperDecrypt(s, flencrypt::BlockCipherMode::CBC, n); },
            [n](benchmark::State& s) { RawCbcDecryptBody(s, n); }, "Crypto++");
    }
    RegisterAead<CryptoPP::GCM<CryptoPP::AES, CryptoPP::GCM_2K_Tables>>(
        "AES-GCM", flencrypt::BlockCipherMode::GCM, flencrypt::CipherAESGCM::kNonceSize, false);
    RegisterAead<CryptoPP::CCM<CryptoPP::AES, 16>>("AES-CCM", flencrypt::BlockCipherMode::CCM,
                                                   flencrypt::CipherAESCCM::kNonceSize, true);
    RegisterAead<CryptoPP::EAX<CryptoPP::AES>>("AES-EAX", flencrypt::BlockCipherMode::EAX,
                                               flencrypt::CipherAESEAX::kNonceSize, false);
    return true;
}();

}  // namespace
