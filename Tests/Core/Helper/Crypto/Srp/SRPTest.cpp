#include <cryptopp/nbtheory.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Srp/SRP.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;
using flencrypt::SRP;
using flstd::ByteArrayWrapper;

const std::wstring kIdentity = L"alice";
const std::wstring kPassword = L"p\u00e4ssw\u00f6rd \u20ac";

ByteArrayWrapper Bytes(const std::vector<uint8_t>& bytes) {
    return ByteArrayWrapper(bytes.data(), bytes.size());
}

ByteArrayWrapper FromHex(const std::string& hex) {
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i + 1 < hex.size(); i += 2) bytes.push_back(std::stoi(hex.substr(i, 2), nullptr, 16));
    return Bytes(bytes);
}

ByteArrayWrapper ToBytes(const CryptoPP::Integer& value) {
    ByteArrayWrapper bytes(value.MinEncodedSize());
    value.Encode(bytes.GetData(), bytes.GetLength());
    return bytes;
}

CryptoError CodeOf(const std::function<void()>& call) {
    try {
        call();
    } catch (const CryptoException& error) {
        return error.GetErrorCode();
    }
    ADD_FAILURE() << "no CryptoException";
    return CryptoError::UnknownError;
}

class SRPTest : public fltest::CoreRuntime {
protected:
    SRPTest() : m_salt(Bytes({1, 2, 3, 4, 5, 6, 7, 8})) {}

    ByteArrayWrapper m_salt;
};

TEST_F(SRPTest, ClientWithPasswordAndServerWithVerifierAgree) {
    const ByteArrayWrapper verifier = SRP::CreatePasswordVerifier(m_salt, kIdentity, kPassword);
    SRP client(kPassword);
    const ByteArrayWrapper clientKey = client.GenerateClientKey();

    SRP server;
    SRP::ExtraKeyMap serverExtra{{"a", {}}, {"b", {}}};
    const auto session = server.ComputeServerSessionKey(clientKey, verifier, serverExtra);
    ASSERT_TRUE(session.has_value());

    SRP::ExtraKeyMap clientExtra{{"a", {}}, {"b", {}}};
    const auto clientSessionKey =
        client.ComputeClientSessionKey(session->serverKey, m_salt, kIdentity, clientExtra);
    ASSERT_TRUE(clientSessionKey.has_value());

    EXPECT_EQ(SRP::SessionKeySize, clientSessionKey->GetLength());
    EXPECT_EQ(session->sessionKey, *clientSessionKey);
    EXPECT_EQ(64u, clientExtra["a"].GetLength());
    EXPECT_EQ(serverExtra["a"], clientExtra["a"]);
    EXPECT_EQ(serverExtra["b"], clientExtra["b"]);
    EXPECT_NE(clientExtra["a"], clientExtra["b"]);
    EXPECT_NE(ByteArrayWrapper(clientExtra["a"].GetData(), 32), *clientSessionKey);

    // The proof form is the same computation without extra keys.
    EXPECT_EQ(*clientSessionKey, client.ComputeClientProof(session->serverKey, m_salt, kIdentity));
}

TEST_F(SRPTest, AnotherPasswordGivesAnotherKey) {
    const ByteArrayWrapper verifier = SRP::CreatePasswordVerifier(m_salt, kIdentity, kPassword);
    SRP client(L"p\u00e4ssw\u00f6rd \u20ac!");
    const ByteArrayWrapper clientKey = client.GenerateClientKey();
    SRP server;
    SRP::ExtraKeyMap serverExtra{{"a", {}}};
    const auto session = server.ComputeServerSessionKey(clientKey, verifier, serverExtra);
    ASSERT_TRUE(session.has_value());
    SRP::ExtraKeyMap clientExtra{{"a", {}}};
    const auto clientSessionKey =
        client.ComputeClientSessionKey(session->serverKey, m_salt, kIdentity, clientExtra);
    ASSERT_TRUE(clientSessionKey.has_value());
    EXPECT_NE(session->sessionKey, *clientSessionKey);
    EXPECT_NE(serverExtra["a"], clientExtra["a"]);
}

TEST_F(SRPTest, ServerValueWithLeadingZeroByteGivesAnotherKey) {
    // u is hashed over B exactly as received, so a padded B is a different B to the client.
    const ByteArrayWrapper verifier = SRP::CreatePasswordVerifier(m_salt, kIdentity, kPassword);
    SRP client(kPassword);
    const ByteArrayWrapper clientKey = client.GenerateClientKey();
    SRP server;
    SRP::ExtraKeyMap none;
    const auto session = server.ComputeServerSessionKey(clientKey, verifier, none);
    ASSERT_TRUE(session.has_value());

    const ByteArrayWrapper padded = Bytes({0}) + session->serverKey;
    EXPECT_NE(SRP::ComputeScramblingValue(padded), SRP::ComputeScramblingValue(session->serverKey));
    const auto paddedKey = client.ComputeClientProof(padded, m_salt, kIdentity);
    ASSERT_TRUE(paddedKey.has_value());
    EXPECT_NE(session->sessionKey, *paddedKey);
    EXPECT_EQ(session->sessionKey, client.ComputeClientProof(session->serverKey, m_salt, kIdentity));
}

TEST_F(SRPTest, PublicValuesAreZeroModuloNFail) {
    const CryptoPP::Integer& n = SRP::GetGroupModulus();
    const ByteArrayWrapper verifier = SRP::CreatePasswordVerifier(m_salt, kIdentity, kPassword);
    const std::vector<ByteArrayWrapper> zeroes = {ByteArrayWrapper(), Bytes({0}), ToBytes(n), ToBytes(n * 2),
                                                  Bytes({0}) + ToBytes(n)};
    for (const auto& value : zeroes) {
        SCOPED_TRACE(value.GetLength());
        SRP client(kPassword);
        client.GenerateClientKey();
        SRP::ExtraKeyMap extra{{"a", {}}};
        EXPECT_FALSE(client.ComputeClientSessionKey(value, m_salt, kIdentity, extra).has_value());
        EXPECT_TRUE(extra["a"].IsEmpty());

        SRP server;
        EXPECT_FALSE(server.ComputeServerSessionKey(value, verifier, extra).has_value());
        EXPECT_TRUE(extra["a"].IsEmpty());
        // A missing verifier must not let every client in.
        SRP client2(kPassword);
        EXPECT_FALSE(server.ComputeServerSessionKey(client2.GenerateClientKey(), value, extra).has_value());
    }
}

TEST_F(SRPTest, ScramblingValueZeroFailsOnBothSides) {
    const ByteArrayWrapper verifier = SRP::CreatePasswordVerifier(m_salt, kIdentity, kPassword);
    SRP client(kPassword);
    const ByteArrayWrapper clientKey = client.GenerateClientKey();
    SRP server;
    SRP::ExtraKeyMap none;
    server.SetScramblingValueForTests(0);
    EXPECT_FALSE(server.ComputeServerSessionKey(clientKey, verifier, none).has_value());

    server.SetScramblingValueForTests(std::nullopt);
    const auto session = server.ComputeServerSessionKey(clientKey, verifier, none);
    ASSERT_TRUE(session.has_value());
    client.SetScramblingValueForTests(0);
    EXPECT_FALSE(client.ComputeClientProof(session->serverKey, m_salt, kIdentity).has_value());

    // Both sides forced to the same non-zero u still agree: the seam only replaces u.
    SRP client2(kPassword);
    SRP server2;
    client2.SetScramblingValueForTests(1);
    server2.SetScramblingValueForTests(1);
    const auto session2 = server2.ComputeServerSessionKey(client2.GenerateClientKey(), verifier, none);
    ASSERT_TRUE(session2.has_value());
    EXPECT_EQ(session2->sessionKey, client2.ComputeClientProof(session2->serverKey, m_salt, kIdentity));
}

TEST_F(SRPTest, InvalidArgumentsThrow) {
    SRP client(kPassword);
    // No ephemeral secret yet.
    EXPECT_EQ(CryptoError::InvalidOperation,
              CodeOf([&] { client.ComputeClientProof(Bytes({5}), m_salt, kIdentity); }));
    const ByteArrayWrapper serverKey = SRP().GenerateClientKey();  // any valid public value
    client.GenerateClientKey();

    EXPECT_EQ(CryptoError::InvalidSize,
              CodeOf([&] { SRP::CreatePasswordValue(ByteArrayWrapper(), kIdentity, kPassword); }));
    EXPECT_EQ(CryptoError::InvalidSize,
              CodeOf([&] { SRP::CreatePasswordVerifier(ByteArrayWrapper(), kIdentity, kPassword); }));
    EXPECT_EQ(CryptoError::InvalidSize,
              CodeOf([&] { client.ComputeClientProof(serverKey, ByteArrayWrapper(), kIdentity); }));
    EXPECT_EQ(CryptoError::EmptyPassword,
              CodeOf([&] { SRP::CreatePasswordVerifier(m_salt, kIdentity, L""); }));

    // An empty label is refused before any key is derived, on both sides.
    SRP::ExtraKeyMap extra{{"", {}}, {"a", {}}};
    EXPECT_EQ(CryptoError::InvalidOperation,
              CodeOf([&] { client.ComputeClientSessionKey(serverKey, m_salt, kIdentity, extra); }));
    SRP server;
    EXPECT_EQ(CryptoError::InvalidOperation, CodeOf([&] {
                  server.ComputeServerSessionKey(
                      serverKey, SRP::CreatePasswordVerifier(m_salt, kIdentity, kPassword), extra);
              }));
    EXPECT_TRUE(extra["a"].IsEmpty());
}

TEST_F(SRPTest, TextWithoutUtf8FormIsAFormatError) {
    // A lone surrogate has no UTF-8 form; it must not collapse to the empty password.
    const std::wstring invalid(1, static_cast<wchar_t>(0xD800));
    EXPECT_EQ(CryptoError::FormatError,
              CodeOf([&] { SRP::CreatePasswordVerifier(m_salt, kIdentity, invalid); }));
    EXPECT_EQ(CryptoError::FormatError,
              CodeOf([&] { SRP::CreatePasswordVerifier(m_salt, kIdentity, L"ab" + invalid); }));
    EXPECT_EQ(CryptoError::FormatError,
              CodeOf([&] { SRP::CreatePasswordValue(m_salt, invalid, kPassword); }));
}

TEST_F(SRPTest, VerifierMatchesIndependentComputation) {
    // x = first 20 bytes of SHA-512(salt | SHA-512("alice:" UTF-8(password))), v = 2^x mod N, worked out
    // with another implementation.
    EXPECT_EQ(CryptoPP::Integer("b0c60bff09a1a6c91b57c516ba3c85c20a3e2a94h"),
              SRP::CreatePasswordValue(m_salt, kIdentity, kPassword));
    EXPECT_EQ(
        FromHex(
            "40cfd9c52af11659669e7cea8b52ef9698715cf042b31bd0651b749ad26599d41eafabd41e998282450167915bed0318"
            "79645f33bfc907db7201fec27ef9a93de499548472d9d096dc9766ab4b735dda89fa4cbc3e0523761581b35b3d3899"
            "220a5e225a55440d584af84d5c2674a2be1b62e26b73c726fe616c7089f2b43db7712ba40400ff2964d03c4b7c8792"
            "05ea7ac18509d402903edccf0fae5334ec23dd58877a3cde7dbd3fa9b903b5fb9368cd86f20552b9727e7f686accc4"
            "84c941e8c88a5fffac5ee2c1521e55be994675e825c0cd13b844770301c9717c3b1f9c4408b46edc65fd162cda788c"
            "b053b964a6a317d2e4013d3f9621cfbc16a3e5f0"),
        SRP::CreatePasswordVerifier(m_salt, kIdentity, kPassword));
    EXPECT_EQ(0xddaf35a1u, SRP::ComputeScramblingValue(Bytes({'a', 'b', 'c'})));
}

TEST_F(SRPTest, GroupIsTheSafePrimeWithGeneratorTwo) {
    const CryptoPP::Integer& n = SRP::GetGroupModulus();
    EXPECT_EQ(2048u, n.BitCount());
    EXPECT_TRUE(CryptoPP::IsPrime(n));
    EXPECT_TRUE(CryptoPP::IsPrime((n - 1) / 2));
    EXPECT_EQ(CryptoPP::Integer(2L), SRP::GetGroupGenerator());
}

TEST_F(SRPTest, SaltAndPublicValuesHaveTheirSizes) {
    const ByteArrayWrapper salt = SRP::GenerateSalt();
    EXPECT_EQ(8u, salt.GetLength());
    EXPECT_NE(salt, SRP::GenerateSalt());

    const ByteArrayWrapper verifier = SRP::CreatePasswordVerifier(salt, kIdentity, kPassword);
    for (int round = 0; round < 4; ++round) {
        SRP client(kPassword);
        const ByteArrayWrapper clientKey = client.GenerateClientKey();
        SRP server;
        SRP::ExtraKeyMap none;
        const auto session = server.ComputeServerSessionKey(clientKey, verifier, none);
        ASSERT_TRUE(session.has_value());
        for (const ByteArrayWrapper* value : {&clientKey, &session->serverKey, &verifier}) {
            ASSERT_FALSE(value->IsEmpty());
            EXPECT_NE(0, value->GetData()[0]);
            EXPECT_LE(value->GetLength(), 256u);
        }
    }
}

}  // namespace
