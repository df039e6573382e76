#pragma once

#include <cryptopp/integer.h>

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// The arithmetic of the SRP password authentication: password verifiers, the two sides' ephemeral values
// and the shared session key with extra keys derived under text labels. The exchange of the values and
// the comparison of proofs belong to the authentication code.
//
// The group is the 2048-bit prime of RFC 5054 (Appendix A) with generator 2; the formulas are SRP-3's
// (RFC 2945: no multiplier, u taken from B alone) with SHA-512 and truncated hashes, because existing
// peers and stored verifiers depend on exactly these values. Do not use it for anything new.
//
// Every number travels as an unsigned big-endian byte string, written in its minimum length. One object
// serves one exchange: the key-generating call stores the ephemeral secret that the session-key call of
// the same object uses. One thread at a time uses an object.
class SRP {
public:
    // Label -> derived key; the session-key operations fill the values, in label order.
    using ExtraKeyMap = std::map<std::string, flstd::ByteArrayWrapper>;

    static constexpr size_t SessionKeySize = 32;
    static constexpr size_t SaltSize = 8;
    static constexpr size_t PasswordValueSize = 20;

    // What the server sends back (B) and the key it reached.
    struct ServerSession {
        flstd::ByteArrayWrapper serverKey;
        flstd::ByteArrayWrapper sessionKey;
    };

    // The server's side: it knows no password, only the verifier.
    SRP();
    // The client's side, holding the password.
    explicit SRP(std::wstring password);
    // The same, drawing the ephemeral secret (a or b) from `randomSource` instead of a freshly seeded pool
    // (AutoSeededPoolRandomSource): each key-generating call takes one generator of it. Null means the
    // default.
    explicit SRP(std::shared_ptr<const IRandomSource> randomSource);
    SRP(std::wstring password, std::shared_ptr<const IRandomSource> randomSource);
    ~SRP();
    SRP(const SRP&) = delete;
    SRP& operator=(const SRP&) = delete;

    // x = the first 20 bytes of SHA-512(salt | SHA-512(UTF-8(identity) ":" UTF-8(password))). Throws
    // CryptoException: "SRP::CreatePasswordValue: invalid salt size" (InvalidSize) for an empty salt;
    // FormatError when the identity or the password holds a value that has no UTF-8 form (so no two
    // different passwords share a verifier).
    static CryptoPP::Integer CreatePasswordValue(const flstd::ByteArrayWrapper& salt,
                                                 const std::wstring& identity, const std::wstring& password);
    // v = g^x. Throws CryptoException "SRP::CreatePasswordVerifier: SRP with empty password" (EmptyPassword)
    // and CreatePasswordValue's failures.
    static flstd::ByteArrayWrapper CreatePasswordVerifier(const flstd::ByteArrayWrapper& salt,
                                                          const std::wstring& identity,
                                                          const std::wstring& password);
    // 8 random bytes from a freshly seeded pool.
    static flstd::ByteArrayWrapper GenerateSalt();

    // A = g^a with a fresh secret a (drawn from the object's random source), which the object keeps.
    flstd::ByteArrayWrapper GenerateClientKey();

    // The client's session key (32 bytes) from the server's B, exactly as received, and the object's a and
    // password; fills `extraKeys`. std::nullopt when B is 0 modulo N or u is 0: the caller ends the
    // authentication. Throws CryptoException: InvalidOperation for an empty label in `extraKeys` (before
    // anything is derived) or when GenerateClientKey has not been called; CreatePasswordValue's failures.
    std::optional<flstd::ByteArrayWrapper> ComputeClientSessionKey(const flstd::ByteArrayWrapper& serverKey,
                                                                   const flstd::ByteArrayWrapper& salt,
                                                                   const std::wstring& identity,
                                                                   ExtraKeyMap& extraKeys);
    // ComputeClientSessionKey with no extra keys.
    std::optional<flstd::ByteArrayWrapper> ComputeClientProof(const flstd::ByteArrayWrapper& serverKey,
                                                              const flstd::ByteArrayWrapper& salt,
                                                              const std::wstring& identity);

    // The server's B = g^b + v (with a fresh secret b from the object's random source, which the object
    // keeps) and session key from the client's A and the stored verifier; fills `extraKeys`. std::nullopt
    // when A is 0 modulo N, the verifier is 0 modulo N (no verifier: any client could otherwise reach the
    // key) or u is 0. Throws CryptoException (InvalidOperation) for an empty label in `extraKeys`, before
    // anything is derived.
    std::optional<ServerSession> ComputeServerSessionKey(const flstd::ByteArrayWrapper& clientKey,
                                                         const flstd::ByteArrayWrapper& verifier,
                                                         ExtraKeyMap& extraKeys);

    // u = the first 4 bytes of SHA-512 over the B bytes as sent.
    static uint32_t ComputeScramblingValue(const flstd::ByteArrayWrapper& serverKey);

    // The group: N (RFC 5054's 2048-bit prime) and g = 2, built once per process.
    static const CryptoPP::Integer& GetGroupModulus();
    static const CryptoPP::Integer& GetGroupGenerator();

    // Tests only: this object uses the value as u instead of hashing B (std::nullopt: hash again).
    void SetScramblingValueForTests(std::optional<uint32_t> value) { m_scramblingValueForTests = value; }

private:
    // Draws s from [2, N] until (g^s + addend) mod N is not 0; keeps s; returns the value in minimum length.
    flstd::ByteArrayWrapper GenerateEphemeral(const CryptoPP::Integer& addend);
    uint32_t ScramblingValue(const flstd::ByteArrayWrapper& serverKey) const;

    std::wstring m_password;
    std::shared_ptr<const IRandomSource> m_randomSource;
    CryptoPP::Integer m_secret;
    bool m_hasSecret = false;
    std::optional<uint32_t> m_scramblingValueForTests;
};

}  // namespace flencrypt
