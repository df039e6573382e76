#include <gtest/gtest.h>

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Hash/HashTestSupport.h"
#include "Core/Helper/Crypto/Hash/KeyFingerprint.h"
#include "Core/Helper/Crypto/Hash/SafeSize.h"
#include "Core/Helper/Crypto/Hash/SignableRepresentation.h"
#include "Core/Helper/Crypto/Hash/UuidGenerator.h"
#include "Core/Helper/Crypto/Keys/CryptoKeyMAC.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Std/Base64.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;
using flencrypt::GetSignableRepresentation;
using flencrypt::ReadSignedFieldIds;
using flencrypt::SafeSize;
using fltest::Bytes;
using fltest::FromHex;
using fltest::ToHex;

constexpr uint8_t kListId = 9;

flhelper::BCommand CommandWithList(const std::vector<uint8_t>& list) {
    flhelper::BCommand command(7, 15);
    command.AddParam(1, Bytes("one"));
    command.AddParam(3, FromHex("aabbccdd"));
    if (!list.empty()) {
        command.AddParam(kListId, list.data(), list.size());
    }
    return command;
}

class SignableRepresentationTest : public fltest::CoreRuntime {};

TEST_F(SignableRepresentationTest, ReadSignedFieldIdsKeepsTheListOrder) {
    EXPECT_EQ(ReadSignedFieldIds(CommandWithList({3, 1, 9}), kListId), (std::vector<uint8_t>{3, 1, 9}));
    EXPECT_TRUE(ReadSignedFieldIds(CommandWithList({}), kListId).empty());
}

TEST_F(SignableRepresentationTest, EntriesFollowTheListOrder) {
    struct Case {
        const char* name;
        std::vector<uint8_t> list;
        std::string expectedHex;
    };
    const std::vector<Case> cases = {
        {"one absent parameter", {42}, "2a00000000"},
        {"3 then 1",
         {3, 1},
         "0304000000aabbccdd"
         "0103000000" +
             ToHex(Bytes("one"))},
        {"1 then 3", {1, 3}, "0103000000" + ToHex(Bytes("one")) + "0304000000aabbccdd"},
        {"the list itself", {9}, "090100000009"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ToHex(GetSignableRepresentation(CommandWithList(c.list), kListId)), c.expectedHex);
    }
    // No list: nothing is covered.
    EXPECT_TRUE(GetSignableRepresentation(CommandWithList({}), kListId).IsEmpty());
}

TEST_F(SignableRepresentationTest, AListRepeatingALargeParameterIsRefused) {
    // 255 references to a 64 KiB value would need about 16 MiB for a command of 64 KiB.
    flhelper::BCommand command(7, 15);
    const std::vector<uint8_t> big(64 * 1024, 0x5A);
    command.AddParam(1, big.data(), big.size());
    const std::vector<uint8_t> list(255, 1);
    command.AddParam(kListId, list.data(), list.size());
    try {
        GetSignableRepresentation(command, kListId);
        FAIL() << "the amplified representation was built";
    } catch (const CryptoException& e) {
        EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidSize);
    }

    // Small repeats stay allowed.
    const std::vector<uint8_t> twice = {1, 1};
    flhelper::BCommand small(7, 15);
    small.AddParam(1, Bytes("x"));
    small.AddParam(kListId, twice.data(), twice.size());
    EXPECT_EQ(ToHex(GetSignableRepresentation(small, kListId)), "010100000078010100000078");
}

TEST_F(SignableRepresentationTest, SafeSizeFlagsAWrapAndRefusesToBeRead) {
    SafeSize size(UINT64_MAX - 1);
    size += 1;
    EXPECT_FALSE(size.IsOverflowed());
    EXPECT_EQ(size.Get(), UINT64_MAX);

    size += 1;
    EXPECT_TRUE(size.IsOverflowed());
    try {
        (void)size.Get();
        FAIL() << "an overflowed size was read";
    } catch (const flencrypt::SafeNumberException& e) {
        EXPECT_STREQ(e.what(), "use of overflowed value");
    }
    // The flag stays, and travels with sums.
    size += 0;
    EXPECT_TRUE(size.IsOverflowed());
    EXPECT_TRUE((SafeSize(1) + size).IsOverflowed());
    EXPECT_THROW((void)(SafeSize(1) + size).Get(), std::logic_error);
    EXPECT_EQ((SafeSize(2) + SafeSize(3) + uint64_t{4}).Get(), 9u);
}

TEST_F(SignableRepresentationTest, FingerprintIsUnpaddedBase64OfSha256OfThePublicKey) {
    const auto& key = fltest::SharedRsaKey();
    const std::string fingerprint = flencrypt::ComputeSHA256Fingerprint(key);
    ASSERT_EQ(fingerprint.rfind("SHA256:", 0), 0u);
    const std::string text = fingerprint.substr(7);
    EXPECT_EQ(text.size(), 43u);
    EXPECT_EQ(text.find('='), std::string::npos);

    flencrypt::CryptoHashSHA2_256 hash;
    hash.UpdateBuffer(key->ExportPublicKey());
    const std::wstring expected = flstd::Base64Encode(hash.Final());
    EXPECT_EQ(std::wstring(text.begin(), text.end()) + L"=", expected);

    // The public part alone decides: a key imported from it has the same fingerprint.
    const auto publicKey = std::make_shared<flencrypt::CryptoKeyRSA>(key->ExportPublicKey());
    EXPECT_EQ(flencrypt::ComputeSHA256Fingerprint(*publicKey), fingerprint);
    EXPECT_THROW(flencrypt::ComputeSHA256Fingerprint(std::shared_ptr<flencrypt::ICryptoKey>()),
                 CryptoException);
}

TEST_F(SignableRepresentationTest, ChainedSha256) {
    EXPECT_EQ(ToHex(flencrypt::ComputeChainedSHA256(Bytes("a"), Bytes("b"))),
              "984f3f7d5798372d9f995b87369940292998ff35bd6bf414c1be64b2f9dfa7ca");
    EXPECT_TRUE(flencrypt::ComputeChainedSHA256(flstd::ByteArrayWrapper(), Bytes("b")).IsEmpty());
    EXPECT_TRUE(flencrypt::ComputeChainedSHA256(Bytes("a"), flstd::ByteArrayWrapper()).IsEmpty());
}

TEST_F(SignableRepresentationTest, UuidGeneratorMakesDistinctVersion4Uuids) {
    flencrypt::UuidGenerator generator;
    std::set<boost::uuids::uuid> seen;
    for (int i = 0; i < 100; ++i) {
        const boost::uuids::uuid uuid = generator.Generate();
        EXPECT_EQ(uuid.version(), boost::uuids::uuid::version_random_number_based);
        seen.insert(uuid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

}  // namespace
