#include <cryptopp/aes.h>
#include <cryptopp/filters.h>
#include <cryptopp/gcm.h>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "Core/Helper/Crypto/Hash/ConstantTimeCompare.h"
#include "Core/Helper/Crypto/Hash/CryptoHashMD5.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_512.h"
#include "Core/Helper/Crypto/Hash/CryptoMAC_HMAC_SHA2_512.h"
#include "Core/Helper/Crypto/Hash/HashTestSupport.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyAES.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;
using fltest::Bytes;
using fltest::FromHex;
using fltest::ToHex;

class CryptoHashTest : public fltest::CoreRuntime {};

struct DigestCase {
    const char* name;
    std::function<std::unique_ptr<flencrypt::CryptoHash>()> make;
    std::string input;
    std::string expectedHex;
};

const std::string kAbcSha256 = "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad";

std::vector<DigestCase> DigestCases() {
    auto sha256 = [] { return std::make_unique<flencrypt::CryptoHashSHA2_256>(); };
    auto sha512 = [] { return std::make_unique<flencrypt::CryptoHashSHA2_512>(); };
    auto md5 = [] { return std::make_unique<flencrypt::broken::CryptoHashMD5>(); };
    return {
        {"SHA-256 abc", sha256, "abc", kAbcSha256},
        {"SHA-256 empty", sha256, "", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
        {"SHA-512 abc", sha512, "abc",
         "ddaf35a193617abacc417349ae20413112e6fa4e89a97ea20a9eeee64b55d39a2192992a274fc1a836ba3c23a3feebbd454"
         "d4423643c"
         "e80e2a9ac94fa54ca49f"},
        {"MD5 abc", md5, "abc", "900150983cd24fb0d6963f7d28e17f72"},
    };
}

TEST_F(CryptoHashTest, DigestsMatchTheStandardValuesWhicheverUpdateFeedsThem) {
    for (const DigestCase& c : DigestCases()) {
        SCOPED_TRACE(c.name);
        auto viaString = c.make();
        viaString->UpdateString(c.input);
        EXPECT_EQ(ToHex(viaString->Final()), c.expectedHex);
        EXPECT_EQ(viaString->Final().GetLength(), viaString->GetDigestSize());

        // The same bytes split over the other three update forms.
        auto split = c.make();
        const flstd::ByteArrayWrapper bytes = Bytes(c.input);
        const size_t third = c.input.size() / 3;
        split->Update(bytes.GetData(), third);
        split->UpdateBuffer(flstd::ByteArrayWrapper(bytes.GetData() + third, third));
        split->UpdateByteArray(
            flstd::ByteArrayWrapper(bytes.GetData() + 2 * third, c.input.size() - 2 * third)
                .ToByteArrayTuple());
        EXPECT_EQ(ToHex(split->Final()), c.expectedHex);
    }
}

TEST_F(CryptoHashTest, FinalIsTakenOnceAndLaterInputIsIgnored) {
    flencrypt::CryptoHashSHA2_256 hash;
    hash.UpdateString("abc");
    flstd::ByteArrayWrapper first = hash.Final();
    hash.UpdateString("more");
    hash.UpdateBuffer(Bytes("and more"));
    const flstd::ByteArrayWrapper second = hash.Final();
    EXPECT_EQ(first, second);
    EXPECT_EQ(ToHex(second), kAbcSha256);

    // Each call hands out its own copy: changing one leaves the digest alone.
    first.GetData()[0] ^= 0xFF;
    EXPECT_EQ(ToHex(hash.Final()), kAbcSha256);
    const flstd::ByteArrayTuple shared = hash.FinalShared();
    EXPECT_EQ(flstd::ByteArrayWrapper::FromByteArrayTuple(shared), second);
}

TEST_F(CryptoHashTest, VerifyNeedsTheWholeDigest) {
    flencrypt::CryptoHashSHA2_256 hash;
    hash.UpdateString("abc");
    const flstd::ByteArrayWrapper digest = FromHex(kAbcSha256);
    EXPECT_TRUE(hash.Verify(digest));
    EXPECT_TRUE(hash.VerifyBytes(digest.ToByteArrayTuple()));

    const flstd::ByteArrayWrapper shorter(digest.GetData(), digest.GetLength() - 1);
    EXPECT_FALSE(hash.Verify(shorter));
    EXPECT_FALSE(hash.VerifyBytes(shorter.ToByteArrayTuple()));
    EXPECT_FALSE(hash.Verify(flstd::ByteArrayWrapper()));

    flstd::ByteArrayWrapper longer(digest.GetLength() + 1);
    std::copy(digest.GetData(), digest.GetData() + digest.GetLength(), longer.GetData());
    EXPECT_FALSE(hash.Verify(longer));

    flstd::ByteArrayWrapper lastByteOff = digest.DeepCopy();
    lastByteOff.GetData()[31] ^= 0x01;
    EXPECT_FALSE(hash.Verify(lastByteOff));
}

TEST_F(CryptoHashTest, ConstantTimeEqualsComparesLengthThenBytes) {
    const flstd::ByteArrayWrapper abc = Bytes("abc");
    EXPECT_TRUE(flencrypt::ConstantTimeEquals(abc, Bytes("abc")));
    EXPECT_FALSE(flencrypt::ConstantTimeEquals(abc, Bytes("abd")));
    EXPECT_FALSE(flencrypt::ConstantTimeEquals(abc, Bytes("ab")));
    EXPECT_FALSE(flencrypt::ConstantTimeEquals(abc, flstd::ByteArrayWrapper()));
    EXPECT_TRUE(flencrypt::ConstantTimeEquals(flstd::ByteArrayWrapper(), flstd::ByteArrayWrapper()));
    EXPECT_TRUE(flencrypt::ConstantTimeEquals(abc, Bytes("abc").ToByteArrayTuple()));
}

class CryptoMacTest : public fltest::CoreRuntime {};

struct HmacCase {
    const char* name;
    flstd::ByteArrayWrapper key;
    std::string message;
    std::string expectedHex;
};

TEST_F(CryptoMacTest, HmacSha512MatchesTheRfcVectors) {
    const std::vector<HmacCase> cases = {
        // RFC 4231, test case 2.
        {"Jefe", Bytes("Jefe"), "what do ya want for nothing?",
         "164b7a7bfcf819e2e395fbe73b56e0a387bd64222e831fd610270cd7ea2505549758bf75c05a994a6d034f65f8f0e6fdcae"
         "ab1a34d4"
         "a6b4b636e070a38bce737"},
        // RFC 4231, test case 1.
        {"0b x 20", FromHex("0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b0b"), "Hi There",
         "87aa7cdea5ef619d4ff0b4241a1d6cb02379f4e2ce4ec2787ad0b30545e17cdedaa833b7d6b8a702038b274eaea3f4e4be9"
         "d914eeb6"
         "1f1702e696c203a126854"},
        // RFC 4231, test case 6: a key longer than the hash block is hashed first.
        {"131-byte key", FromHex(std::string(262, 'a')),
         "Test Using Larger Than Block-Size Key - Hash Key First",
         "80b24263c7c1a3ebb71493c1dd7be8b49b46d1f41b4aeec1121b013783f8f3526b56d037e05f2598bd0fd2215d6a1e5295e"
         "64f73f63"
         "f0aec8b915a985d786598"},
        // HMAC accepts an empty key.
        {"empty key", flstd::ByteArrayWrapper(), "abc",
         "29689f6b79a8dd686068c2eeae97fd8769ad3ba65cb5381f838358a8045a358ee3ba1739c689c7805e31734fb6072f87261"
         "d1256995"
         "370d55725cba00d10bdd0"},
    };
    for (const HmacCase& c : cases) {
        SCOPED_TRACE(c.name);
        flencrypt::CryptoMAC_HMAC_SHA2_512 mac(flencrypt::CryptoKeyMAC::FromKeyBytes(c.key));
        mac.Update(Bytes(c.message));
        const flstd::ByteArrayWrapper value = mac.Final();
        EXPECT_EQ(value.GetLength(), 64u);
        EXPECT_EQ(ToHex(value), c.expectedHex);
    }
}

TEST_F(CryptoMacTest, FinalIsCachedAndVerifyNeedsTheWholeTag) {
    flencrypt::CryptoMAC_HMAC_SHA2_512 mac(flencrypt::CryptoKeyMAC::FromKeyBytes(Bytes("Jefe")));
    mac.Update(Bytes("what do ya want "));
    mac.Update(Bytes("for nothing?").ToByteArrayTuple());
    const flstd::ByteArrayWrapper tag = mac.Final();
    mac.Update(Bytes("ignored"));
    EXPECT_EQ(mac.Final(), tag);
    EXPECT_EQ(ToHex(tag).substr(0, 16), "164b7a7bfcf819e2");

    EXPECT_TRUE(mac.Verify(tag));
    EXPECT_TRUE(mac.Verify(tag.ToByteArrayTuple()));
    EXPECT_FALSE(mac.Verify(flstd::ByteArrayWrapper(tag.GetData(), tag.GetLength() - 1)));
    flstd::ByteArrayWrapper forged = tag.DeepCopy();
    forged.GetData()[0] ^= 0x80;
    EXPECT_FALSE(mac.Verify(forged));
    EXPECT_FALSE(mac.Verify(flstd::ByteArrayWrapper()));
}

TEST_F(CryptoMacTest, OnlyMacKeysAreAccepted) {
    const std::shared_ptr<flencrypt::ICryptoKey> aesKey =
        std::make_shared<flencrypt::CryptoKeyAES>(false, flencrypt::RandomSource());
    for (const auto& key : {aesKey, std::shared_ptr<flencrypt::ICryptoKey>()}) {
        try {
            flencrypt::CryptoMAC_HMAC_SHA2_512 mac(key);
            FAIL() << "a key that is no MAC key was taken";
        } catch (const CryptoException& e) {
            EXPECT_STREQ(e.what(), "CryptoMAC::CryptoMAC: Key is of the wrong type");
            EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidKey);
        }
    }
}

}  // namespace
