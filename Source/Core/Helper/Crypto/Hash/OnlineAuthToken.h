#pragma once

#include <cstdint>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Hash/OnlineAuthTokenParameters.h"
#include "Core/Helper/Crypto/Keys/IRandomSource.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flencrypt {

// An online authentication token: a command of class 26 and type 11, its serialised bytes, and the
// HMAC-SHA-512 of those bytes under the account session's secret.
class OnlineAuthToken {
public:
    static constexpr uint8_t TokenCommandType = 11;
    static constexpr uint8_t TokenCommandClass = 26;
    static constexpr uint64_t NonceLength = 16;

    // Parameter ids of the token command.
    static constexpr uint8_t ParamId1 = 1;
    static constexpr uint8_t ParamId2 = 2;
    static constexpr uint8_t ParamId3 = 3;
    static constexpr uint8_t ParamNonce = 4;
    static constexpr uint8_t ParamText = 5;
    static constexpr uint8_t ParamHas7 = 6;
    static constexpr uint8_t ParamId7 = 7;
    static constexpr uint8_t ParamHas9 = 8;
    static constexpr uint8_t ParamId9 = 9;
    static constexpr uint8_t ParamId10 = 10;
    static constexpr uint8_t ParamId11 = 11;
    static constexpr uint8_t ParamId12 = 12;
    static constexpr uint8_t ParamId13 = 13;
    static constexpr uint8_t ParamId14 = 14;
    static constexpr uint8_t ParamId15 = 15;

    // No token bytes, no MAC, an empty command of type 11 and class 26.
    OnlineAuthToken();
    // Builds the command from the parameters (with a 16-byte nonce from one generator of `randomSource`),
    // serialises it and signs the bytes with HMAC-SHA-512 under a MAC key made from the parameters' key
    // bytes. Throws flencrypt::CryptoException when the MAC cannot be made.
    explicit OnlineAuthToken(const OnlineAuthTokenParameters& parameters,
                             const IRandomSource& randomSource = RandomSource());

    // The serialised token command.
    const flstd::ByteArrayWrapper& GetTokenBytes() const { return m_tokenBytes; }
    // HMAC-SHA-512 of the token bytes (64 bytes; empty for the default token).
    const flstd::ByteArrayWrapper& GetMac() const { return m_mac; }
    const flhelper::BCommand& GetCommand() const { return m_command; }

    // Parameter 5 as a narrow string ("" when absent).
    std::string GetTextParameter() const;
    // The 4-byte value of parameter 10 (0 when absent or not 4 bytes).
    int32_t GetParameter10() const;

private:
    flstd::ByteArrayWrapper m_tokenBytes;
    flstd::ByteArrayWrapper m_mac;
    flhelper::BCommand m_command;
};

// A check of the token's FORM only: token bytes and MAC are both non-empty, parameter 5 is a non-empty
// text, parameters 1, 2 and 3 hold 4-byte values, and the command has class 26 and type 11. It does not
// check the MAC (the client holds tokens the server made and has no key to check them), so a true result
// proves nothing about where the token came from: never use it to accept a token. Whoever holds the key
// verifies by recomputing HMAC-SHA-512 over the token bytes (CryptoMAC_HMAC_SHA2_512::Verify).
bool SignedTokenIsValid(const OnlineAuthToken& token);

}  // namespace flencrypt
