#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Crypto/CommandCrypto/HandshakeSupportedHashes.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_512.h"
#include "Support/CoreRuntime.h"

namespace {

using flsecurenetwork::HandshakeSupportedHashes;

class HandshakeSupportedHashesTest : public fltest::CoreRuntime {
protected:
    HandshakeSupportedHashes m_hashes;
};

TEST_F(HandshakeSupportedHashesTest, ChoosesTheFirstOwnIdThePeerOffers) {
    struct Case {
        std::vector<uint32_t> offered;
        uint32_t chosen;
    };
    const Case cases[] = {
        {{1, 2}, 2}, {{2, 1}, 2}, {{1}, 1},       {{2}, 2},       {{3}, 0},
        {{}, 0},     {{0}, 0},    {{3, 1, 1}, 1}, {{1, 1, 2}, 2},
    };
    for (const Case& c : cases) {
        std::string offered;
        for (const uint32_t id : c.offered) offered += std::to_string(id) + " ";
        SCOPED_TRACE("offered: " + offered);
        EXPECT_EQ(m_hashes.ChooseCommon(c.offered), c.chosen);
    }
}

TEST_F(HandshakeSupportedHashesTest, TableIsSha512ThenSha256) {
    EXPECT_EQ(m_hashes.GetSupported(), (std::vector<uint32_t>{2, 1}));
    // Every instance answers from the same table.
    EXPECT_EQ(&HandshakeSupportedHashes().GetSupported(), &m_hashes.GetSupported());
    EXPECT_TRUE(m_hashes.IsSupported(1));
    EXPECT_TRUE(m_hashes.IsSupported(2));
    EXPECT_FALSE(m_hashes.IsSupported(0));
    EXPECT_FALSE(m_hashes.IsSupported(3));
}

template <class Hash>
flstd::ByteArrayWrapper DigestOf(const std::string& text) {
    Hash hash;
    hash.UpdateString(text);
    return hash.Final();
}

TEST_F(HandshakeSupportedHashesTest, HashFactoriesMakeFreshHashesOfTheirAlgorithm) {
    struct Case {
        uint32_t id;
        uint64_t digestLength;
        flstd::ByteArrayWrapper digestOfAbc;
    };
    const Case cases[] = {
        {1, 32, DigestOf<flencrypt::CryptoHashSHA2_256>("abc")},
        {2, 64, DigestOf<flencrypt::CryptoHashSHA2_512>("abc")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("hash id " + std::to_string(c.id));
        const std::shared_ptr<flencrypt::HashFactory> factory = m_hashes.CreateHashFactory(c.id);
        ASSERT_NE(factory, nullptr);
        const std::shared_ptr<flencrypt::ICryptoHash> first = factory->Create();
        const std::shared_ptr<flencrypt::ICryptoHash> second = factory->Create();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        ASSERT_NE(first, second);

        first->UpdateString("abc");
        EXPECT_EQ(first->Final().GetLength(), c.digestLength);
        EXPECT_EQ(first->Final(), c.digestOfAbc);
        // Each object starts clean: what the first was fed does not reach the second.
        second->UpdateString("abc");
        EXPECT_EQ(second->Final(), c.digestOfAbc);
    }
}

TEST_F(HandshakeSupportedHashesTest, OtherIdsHaveNoFactory) {
    for (const uint32_t id : {0u, 3u, 4u, 0xFFFFFFFFu}) {
        EXPECT_EQ(m_hashes.CreateHashFactory(id), nullptr) << id;
    }
}

}  // namespace
