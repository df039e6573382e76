#include <cryptopp/hmac.h>
#include <cryptopp/sha.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Helper/Crypto/Hash/CryptoMAC_HMAC_SHA2_512.h"
#include "Core/Helper/Crypto/Hash/HashTestSupport.h"
#include "Core/Helper/Crypto/Hash/OnlineAuthToken.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/SecureMemory/WipingDeleter.h"
#include "Support/CoreRuntime.h"
#include "Support/ScriptedRandomSource.h"

namespace {

using flencrypt::OnlineAuthToken;
using flencrypt::OnlineAuthTokenParameters;
using flencrypt::SignedTokenIsValid;
using fltest::Bytes;

class OnlineAuthTokenTest : public fltest::CoreRuntime {
protected:
    const flstd::ByteArrayWrapper m_key = Bytes("session secret");

    OnlineAuthTokenParameters Parameters(const std::string& text = "Provider") const {
        return OnlineAuthTokenParameters(11, 33, text, m_key);
    }
};

TEST_F(OnlineAuthTokenTest, TheDefaultTokenIsEmptyAndNotValid) {
    const OnlineAuthToken token;
    EXPECT_TRUE(token.GetTokenBytes().IsEmpty());
    EXPECT_TRUE(token.GetMac().IsEmpty());
    EXPECT_EQ(token.GetCommand().GetCommandType(), 11);
    EXPECT_EQ(token.GetCommand().GetCommandClass(), 26);
    EXPECT_EQ(token.GetCommand().GetParamIds(), (std::vector<uint8_t>{254}));
    EXPECT_FALSE(SignedTokenIsValid(token));
}

TEST_F(OnlineAuthTokenTest, TheParametersKeepTheMacKeyInABufferWipedOnRelease) {
    const OnlineAuthTokenParameters parameters = Parameters();
    EXPECT_EQ(parameters.GetMacKey(), m_key);
    EXPECT_TRUE(flhelper::IsWipedOnRelease(parameters.GetMacKey()));
    EXPECT_FALSE(flhelper::IsWipedOnRelease(m_key)) << "the caller's own buffer stays the caller's";
}

TEST_F(OnlineAuthTokenTest, MinimalTokenHoldsTheAlwaysPresentParameters) {
    const OnlineAuthToken token(Parameters());
    const flhelper::BCommand& command = token.GetCommand();
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 3, 4, 5, 6, 8, 11, 254}));
    EXPECT_EQ(command.GetParamInt32(1).second, 11);
    EXPECT_EQ(command.GetParamInt32(3).second, 33);
    EXPECT_EQ(command.GetParamLength(4), 16u);
    EXPECT_EQ(token.GetTextParameter(), "Provider");
    EXPECT_EQ(command.GetParamLength(6), 1u);
    EXPECT_FALSE(command.GetParamBool(6).second);
    EXPECT_FALSE(command.GetParamBool(8).second);
    EXPECT_EQ(command.GetParamUInt32(11), (std::pair<uint64_t, uint32_t>{4, 1}));
    EXPECT_EQ(token.GetParameter10(), 0);

    // Parameter 2 was never set: the form check fails.
    EXPECT_FALSE(SignedTokenIsValid(token));
}

TEST_F(OnlineAuthTokenTest, EveryOptionalParameterLandsUnderItsId) {
    OnlineAuthTokenParameters parameters = Parameters();
    parameters.SetParameter2(2);
    parameters.SetParameter7(7);
    parameters.SetParameter9(9);
    parameters.SetParameter10(10);
    parameters.SetParameter12(12);
    parameters.SetParameter13(true);
    parameters.SetParameter14(14);
    parameters.SetParameter15(15);
    parameters.SetParameter11(5);
    const OnlineAuthToken token(parameters);
    const flhelper::BCommand& command = token.GetCommand();

    for (const uint8_t id : {2, 7, 9, 10, 12, 14, 15}) {
        SCOPED_TRACE(static_cast<int>(id));
        EXPECT_EQ(command.GetParamInt32(id), (std::pair<uint64_t, int32_t>{4, id}));
    }
    EXPECT_EQ(command.GetParamBool(13), (std::pair<uint64_t, bool>{1, true}));
    EXPECT_TRUE(command.GetParamBool(6).second);
    EXPECT_TRUE(command.GetParamBool(8).second);
    EXPECT_EQ(command.GetParamUInt32(11).second, 5u);
    EXPECT_EQ(token.GetParameter10(), 10);
    EXPECT_TRUE(SignedTokenIsValid(token));
}

TEST_F(OnlineAuthTokenTest, TheMacIsHmacSha512OfTheTokenBytesUnderTheParametersKey) {
    OnlineAuthTokenParameters parameters = Parameters();
    parameters.SetParameter2(2);
    const OnlineAuthToken token(parameters);
    ASSERT_TRUE(SignedTokenIsValid(token));

    // The token bytes are the serialised command.
    EXPECT_EQ(token.GetTokenBytes(), token.GetCommand().Serialize());

    flencrypt::CryptoMAC_HMAC_SHA2_512 mac(flencrypt::CryptoKeyMAC::FromKeyBytes(m_key));
    mac.Update(token.GetTokenBytes());
    EXPECT_EQ(token.GetMac().GetLength(), 64u);
    EXPECT_TRUE(mac.Verify(token.GetMac()));

    flencrypt::CryptoMAC_HMAC_SHA2_512 otherKey(
        flencrypt::CryptoKeyMAC::FromKeyBytes(Bytes("another secret")));
    otherKey.Update(token.GetTokenBytes());
    EXPECT_FALSE(otherKey.Verify(token.GetMac()));
}

TEST_F(OnlineAuthTokenTest, EachTokenHasItsOwnNonce) {
    OnlineAuthTokenParameters parameters = Parameters();
    parameters.SetParameter2(2);
    const OnlineAuthToken a(parameters);
    const OnlineAuthToken b(parameters);
    EXPECT_NE(a.GetCommand().GetParam(4), b.GetCommand().GetParam(4));
    EXPECT_NE(a.GetMac(), b.GetMac());
}

TEST_F(OnlineAuthTokenTest, AnEmptyTextIsLeftOutAndFailsTheFormCheck) {
    OnlineAuthTokenParameters parameters = Parameters("");
    parameters.SetParameter2(2);
    const OnlineAuthToken token(parameters);
    EXPECT_FALSE(token.GetCommand().HasParam(5));
    EXPECT_EQ(token.GetTextParameter(), "");
    EXPECT_FALSE(SignedTokenIsValid(token));
}

TEST_F(OnlineAuthTokenTest, AFixedNonceGivesTheWireFormWrittenByHand) {
    const std::vector<uint8_t> nonce = {0xA0, 0xA1, 0xA2, 0xA3, 0xA4, 0xA5, 0xA6, 0xA7,
                                        0xA8, 0xA9, 0xAA, 0xAB, 0xAC, 0xAD, 0xAE, 0xAF};
    const fltest::ScriptedRandomSource source(nonce);
    OnlineAuthTokenParameters parameters(0x01020304, -2, "Prov", m_key);
    parameters.SetParameter2(0x7F);

    // Type, parameter count, then per parameter in ascending id: id, u32 length (little-endian), bytes.
    std::vector<uint8_t> wire = {11, 9};
    const auto param = [&wire](uint8_t id, const std::vector<uint8_t>& value) {
        const auto length = static_cast<uint32_t>(value.size());
        wire.insert(wire.end(), {id, static_cast<uint8_t>(length), static_cast<uint8_t>(length >> 8),
                                 static_cast<uint8_t>(length >> 16), static_cast<uint8_t>(length >> 24)});
        wire.insert(wire.end(), value.begin(), value.end());
    };
    param(1, {0x04, 0x03, 0x02, 0x01});
    param(2, {0x7F, 0, 0, 0});
    param(3, {0xFE, 0xFF, 0xFF, 0xFF});
    param(4, nonce);
    param(5, {'P', 'r', 'o', 'v'});
    param(6, {0});
    param(8, {0});
    param(11, {1, 0, 0, 0});
    param(254, {26});

    std::vector<uint8_t> mac(CryptoPP::SHA512::DIGESTSIZE);
    CryptoPP::HMAC<CryptoPP::SHA512> hmac(m_key.GetData(), m_key.GetLength());
    hmac.CalculateDigest(mac.data(), wire.data(), wire.size());

    const OnlineAuthToken token(parameters, source);
    EXPECT_EQ(token.GetTokenBytes(), flstd::ByteArrayWrapper(wire.data(), wire.size()));
    EXPECT_EQ(token.GetMac(), flstd::ByteArrayWrapper(mac.data(), mac.size()));
    EXPECT_TRUE(SignedTokenIsValid(token));
    EXPECT_EQ(source.BytesDrawn(), 16u);

    const OnlineAuthToken again(parameters, source);
    EXPECT_EQ(again.GetTokenBytes(), token.GetTokenBytes());
    EXPECT_EQ(again.GetMac(), token.GetMac());

    // Without parameter 2 the form check fails.
    const OnlineAuthToken withoutTwo(OnlineAuthTokenParameters(0x01020304, -2, "Prov", m_key), source);
    EXPECT_FALSE(withoutTwo.GetCommand().HasParam(2));
    EXPECT_FALSE(SignedTokenIsValid(withoutTwo));
}

}  // namespace
