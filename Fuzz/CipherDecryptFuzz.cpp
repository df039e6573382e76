// Ciphertexts from storage or a peer, decrypted with a fixed key by every cipher: AES-CBC, AES-CCM, AES-EAX,
// AES-GCM, the password cipher and RSA-OAEP. Decryption either gives bytes or throws the crypto error; a
// second mode encrypts the input (with a seeded random source) and checks that it decrypts back, and that
// an authenticated mode refuses the ciphertext once any byte of it changes.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "Core/Helper/Crypto/Cipher/ICipher.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "DeterministicRandom.h"
#include "FixedCiphers.h"
#include "FuzzInput.h"

namespace {

using flfuzz::kCbc;
using flfuzz::kCcm;
using flfuzz::kCipherCount;
using flfuzz::kEax;
using flfuzz::kGcm;

bool SameBytes(const flstd::ByteArrayWrapper& a, const flstd::ByteArrayWrapper& b) {
    if (a.GetLength() != b.GetLength()) return false;
    return a.GetLength() == 0 || std::memcmp(a.GetData(), b.GetData(), a.GetLength()) == 0;
}

bool Decrypts(const flencrypt::ICipher& cipher, const flstd::ByteArrayWrapper& ciphertext,
              flstd::ByteArrayWrapper& plaintext) {
    try {
        plaintext = cipher.Decrypt(ciphertext, flfuzz::DeterministicRandom(3));
        return true;
    } catch (const flencrypt::CryptoException&) {
        return false;
    }
}

void RoundTrip(const flencrypt::ICipher& cipher, bool authenticated, flfuzz::FuzzInput& input) {
    const uint16_t flip = input.TakeU16();
    const std::vector<uint8_t> plain = input.TakeRest();
    const flstd::ByteArrayWrapper plaintext(plain.data(), plain.size());
    flstd::ByteArrayWrapper ciphertext;
    try {
        ciphertext = cipher.Encrypt(plaintext, flfuzz::DeterministicRandom(flip));
    } catch (const flencrypt::CryptoException&) {
        return;  // a plaintext the mode cannot take (CCM: more than 65,535 bytes)
    }
    flstd::ByteArrayWrapper back;
    FL_FUZZ_CHECK(Decrypts(cipher, ciphertext, back));
    FL_FUZZ_CHECK(SameBytes(back, plaintext));

    // The tuple forms agree with the byte-array forms.
    const flstd::ByteArrayTuple tuple = cipher.DecryptBuffer(
        flstd::ByteArrayTuple(ciphertext.GetLength(),
                              ciphertext.GetLength() != 0 ? ciphertext.GetBuffer() : nullptr),
        flfuzz::DeterministicRandom(3));
    FL_FUZZ_CHECK(tuple.first == plaintext.GetLength());

    if (!authenticated || ciphertext.GetLength() == 0) return;
    flstd::ByteArrayWrapper changed(ciphertext.GetData(), ciphertext.GetLength());
    changed.GetData()[flip % changed.GetLength()] ^= static_cast<uint8_t>(1u << (flip >> 13));
    flstd::ByteArrayWrapper forged;
    FL_FUZZ_CHECK(!Decrypts(cipher, changed, forged));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    flfuzz::FuzzInput input(data, size);
    const uint8_t mode = input.TakeByte();
    const int index = (mode & 0x7F) % kCipherCount;
    const flencrypt::ICipher& cipher = *flfuzz::GetFixedCiphers().ciphers[index];
    if ((mode & 0x80) != 0) {
        const bool authenticated = index == kCcm || index == kEax || index == kGcm;
        RoundTrip(cipher, authenticated, input);
        return 0;
    }
    const std::vector<uint8_t> bytes = input.TakeRest();
    flstd::ByteArrayWrapper plaintext;
    (void)Decrypts(cipher, flstd::ByteArrayWrapper(bytes.data(), bytes.size()), plaintext);
    return 0;
}
