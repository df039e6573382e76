#include <cryptopp/integer.h>
#include <cryptopp/modarith.h>
#include <cryptopp/sha.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/Srp/SRP.h"
#include "Support/CoreRuntime.h"
#include "Support/ScriptedRandomSource.h"

// Both sides of an SRP exchange with scripted random sources, checked against the formulas computed here
// with plain big-number arithmetic (not through the SRP class).
namespace {

using CryptoPP::Integer;
using flencrypt::SRP;
using flstd::ByteArrayWrapper;
using Bytes = std::vector<uint8_t>;

// The 2048-bit group prime of RFC 5054, Appendix A.
const Integer& N() {
    static const Integer n(
        "0xAC6BDB41324A9A9BF166DE5E1389582FAF72B6651987EE07FC3192943DB56050A37329CBB4A099ED8193E0757767A13DD5"
        "231"
        "2AB4B03310DCD7F48A9DA04FD50E8083969EDB767B0CF6095179A163AB3661A05FBD5FAAAE82918A9962F0B93B855F97993E"
        "C97"
        "5EEAA80D740ADBF4FF747359D041D5C33EA71D281E446B14773BCA97B43A23FB801676BD207A436C6481F1D2B9078717461A"
        "5B9"
        "D32E688F87748544523B524B0D57D5EA77A2775D2ECFA032CFBDBF52FB3786160279004E57AE6AF874E7303CE53299CCC041"
        "C7B"
        "C308D82A5698F3A8D0C38271AE35F8E9DBFBB694B5C803D89F7AE435DE236D525F54759B65E372FCD68EF20FA7111F9E4AFF"
        "73");
    return n;
}
const Integer kG(2L);

const std::string kIdentity = "alice";
const std::string kPassword = "correct horse";

Bytes Sha512(const Bytes& data) {
    Bytes digest(CryptoPP::SHA512::DIGESTSIZE);
    CryptoPP::SHA512().CalculateDigest(digest.data(), data.data(), data.size());
    return digest;
}

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Text(const std::string& text) { return Bytes(text.begin(), text.end()); }

Integer FirstBytes(const Bytes& digest, size_t count) {
    return Integer(digest.data(), count, Integer::UNSIGNED, CryptoPP::BIG_ENDIAN_ORDER);
}

Bytes MinimumBytes(const Integer& value) {
    Bytes bytes(value.MinEncodedSize(Integer::UNSIGNED));
    value.Encode(bytes.data(), bytes.size(), Integer::UNSIGNED);
    return bytes;
}

Bytes ToVector(const ByteArrayWrapper& bytes) {
    return Bytes(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

ByteArrayWrapper ToWrapper(const Bytes& bytes) { return ByteArrayWrapper(bytes.data(), bytes.size()); }

std::string Hex(const Integer& value) {
    std::string hex;
    for (const uint8_t b : MinimumBytes(value)) {
        static const char* digits = "0123456789abcdef";
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

// The secret an object drawing from `source` makes: the closed range [2, N] from one generator.
Integer DrawSecret(const fltest::ScriptedRandomSource& source) {
    const auto generator = source.CreateGenerator();
    return Integer(*generator, Integer::Two(), N());
}

uint32_t ScramblingValue(const Bytes& serverKey) {
    return static_cast<uint32_t>(FirstBytes(Sha512(serverKey), 4).ConvertToLong());
}

struct Expected {
    Bytes sessionKey;
    std::map<std::string, Bytes> labelValues;
};

Expected DeriveFrom(const Integer& sharedSecret, const std::vector<std::string>& labels) {
    const Bytes k0 = Sha512(MinimumBytes(sharedSecret));
    Expected expected;
    const Bytes digest = Sha512(k0);
    expected.sessionKey.assign(digest.begin(), digest.begin() + 32);
    for (const std::string& label : labels) expected.labelValues[label] = Sha512(Concat(k0, Text(label)));
    return expected;
}

class SRPFixedSourceTest : public fltest::CoreRuntime {
protected:
    const Bytes m_salt = {0xB7, 0x3E, 0x02, 0x9C, 0x41, 0x55, 0xD0, 0x6A};
    const std::vector<std::string> m_labels = {"ServerProof", "ClientProof"};
    std::shared_ptr<fltest::ScriptedRandomSource> m_clientSource =
        std::make_shared<fltest::ScriptedRandomSource>(Bytes{0x5E, 0x17, 0xA3, 0x29, 0x80});
    std::shared_ptr<fltest::ScriptedRandomSource> m_serverSource =
        std::make_shared<fltest::ScriptedRandomSource>(Bytes{0x21, 0x9D, 0x04, 0xE6, 0x73, 0x3B, 0xC8});

    // x = the first 20 bytes of H(salt | H(identity ":" password)).
    Integer PasswordValue(const std::string& password) const {
        return FirstBytes(Sha512(Concat(m_salt, Sha512(Text(kIdentity + ":" + password)))), 20);
    }

    SRP::ExtraKeyMap Labels() const {
        SRP::ExtraKeyMap map;
        for (const std::string& label : m_labels) map[label] = ByteArrayWrapper();
        return map;
    }
};

TEST_F(SRPFixedSourceTest, BothSidesMatchTheFormulasComputedOutside) {
    const CryptoPP::ModularArithmetic mod(N());
    const Integer a = DrawSecret(*m_clientSource);
    const Integer b = DrawSecret(*m_serverSource);
    ASSERT_NE(a, b);
    const Integer x = PasswordValue(kPassword);
    const Integer v = mod.Exponentiate(kG, x);
    const Integer expectedA = mod.Exponentiate(kG, a);
    const Integer expectedB = mod.Add(mod.Exponentiate(kG, b), v);
    const Bytes bBytes = MinimumBytes(expectedB);
    const Integer u(static_cast<CryptoPP::word>(ScramblingValue(bBytes)));
    // The client's S from its secrets, the server's from its own: the two formulas meet.
    const Integer clientS = mod.Exponentiate(mod.Subtract(expectedB, mod.Exponentiate(kG, x)), a + u * x);
    const Integer serverS = mod.Exponentiate(mod.Multiply(expectedA, mod.Exponentiate(v, u)), b);
    ASSERT_EQ(clientS, serverS);
    const Expected expected = DeriveFrom(clientS, m_labels);
    // For the check outside the test program: pow(2, a, N) gives A.
    RecordProperty("a", Hex(a));
    RecordProperty("A", Hex(expectedA));

    const ByteArrayWrapper verifier =
        SRP::CreatePasswordVerifier(ToWrapper(m_salt), L"alice", L"correct horse");
    EXPECT_EQ(ToVector(verifier), MinimumBytes(v));

    SRP client(L"correct horse", m_clientSource);
    const ByteArrayWrapper clientKey = client.GenerateClientKey();
    EXPECT_EQ(ToVector(clientKey), MinimumBytes(expectedA));

    SRP server(m_serverSource);
    SRP::ExtraKeyMap serverLabels = Labels();
    const auto serverSession = server.ComputeServerSessionKey(clientKey, verifier, serverLabels);
    ASSERT_TRUE(serverSession.has_value());
    EXPECT_EQ(ToVector(serverSession->serverKey), bBytes);
    EXPECT_EQ(ToVector(serverSession->sessionKey), expected.sessionKey);

    SRP::ExtraKeyMap clientLabels = Labels();
    const auto clientSession =
        client.ComputeClientSessionKey(serverSession->serverKey, ToWrapper(m_salt), L"alice", clientLabels);
    ASSERT_TRUE(clientSession.has_value());
    EXPECT_EQ(ToVector(*clientSession), expected.sessionKey);

    for (const std::string& label : m_labels) {
        SCOPED_TRACE(label);
        EXPECT_EQ(ToVector(serverLabels.at(label)), expected.labelValues.at(label));
        EXPECT_EQ(ToVector(clientLabels.at(label)), expected.labelValues.at(label));
    }

    // The same sources give the same exchange again.
    SRP again(L"correct horse", m_clientSource);
    EXPECT_EQ(again.GenerateClientKey(), clientKey);
}

TEST_F(SRPFixedSourceTest, AnotherPasswordOnTheClientGivesAnotherSessionKey) {
    const ByteArrayWrapper verifier =
        SRP::CreatePasswordVerifier(ToWrapper(m_salt), L"alice", L"correct horse");
    SRP client(L"correct hors", m_clientSource);
    const ByteArrayWrapper clientKey = client.GenerateClientKey();
    SRP server(m_serverSource);
    SRP::ExtraKeyMap none;
    const auto serverSession = server.ComputeServerSessionKey(clientKey, verifier, none);
    ASSERT_TRUE(serverSession.has_value());
    const auto clientSession =
        client.ComputeClientSessionKey(serverSession->serverKey, ToWrapper(m_salt), L"alice", none);
    ASSERT_TRUE(clientSession.has_value());
    EXPECT_NE(*clientSession, serverSession->sessionKey);

    // And the client's key is what the formulas give for the wrong password.
    const CryptoPP::ModularArithmetic mod(N());
    const Integer a = DrawSecret(*m_clientSource);
    const Integer wrongX = PasswordValue("correct hors");
    const Integer b = FirstBytes(ToVector(serverSession->serverKey), serverSession->serverKey.GetLength());
    const Integer u(static_cast<CryptoPP::word>(ScramblingValue(ToVector(serverSession->serverKey))));
    const Integer s = mod.Exponentiate(mod.Subtract(b, mod.Exponentiate(kG, wrongX)), a + u * wrongX);
    EXPECT_EQ(ToVector(*clientSession), DeriveFrom(s, {}).sessionKey);
}

TEST_F(SRPFixedSourceTest, LeadingZeroByteOfBChangesTheScramblingValue) {
    const CryptoPP::ModularArithmetic mod(N());
    const Integer b = DrawSecret(*m_serverSource);
    const Bytes minimal =
        MinimumBytes(mod.Add(mod.Exponentiate(kG, b), mod.Exponentiate(kG, PasswordValue(kPassword))));
    const Bytes padded = Concat(Bytes{0}, minimal);

    EXPECT_EQ(SRP::ComputeScramblingValue(ToWrapper(minimal)), ScramblingValue(minimal));
    EXPECT_EQ(SRP::ComputeScramblingValue(ToWrapper(padded)), ScramblingValue(padded));
    EXPECT_NE(ScramblingValue(minimal), ScramblingValue(padded));
}

}  // namespace
