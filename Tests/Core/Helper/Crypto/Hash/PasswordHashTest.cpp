#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Hash/HashTestSupport.h"
#include "Core/Helper/Crypto/Hash/PasswordHashPBKDF2.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;
using flencrypt::PasswordHashPBKDF2;
using fltest::Bytes;
using fltest::ToHex;

// PBKDF2-HMAC-SHA512("pw", "salt", 10000, 64), computed with an independent implementation.
const std::string kPwSalt10000 =
    "b88df2edfef9b9225bb4ff004775e3ff261bb507be037951aff4d36734a05ed9b1f05c230b6a8613fbdb3886a8c8c33b60181ad3"
    "e79d6cf7a3"
    "08231f0cebfd4a";

class PasswordHashTest : public fltest::CoreRuntime {};

TEST_F(PasswordHashTest, HashPasswordIsPbkdf2HmacSha512) {
    const PasswordHashPBKDF2 record = PasswordHashPBKDF2::HashPassword("pw", Bytes("salt"), 10000, 64);
    EXPECT_EQ(ToHex(record.GetHash()), kPwSalt10000);
    EXPECT_EQ(record.GetSalt(), Bytes("salt"));
    EXPECT_EQ(record.GetIterations(), 10000u);

    // A shorter output is the prefix of the longer one.
    EXPECT_EQ(ToHex(PasswordHashPBKDF2::HashPassword("pw", Bytes("salt"), 10000, 20).GetHash()),
              kPwSalt10000.substr(0, 40));
}

TEST_F(PasswordHashTest, ZeroIterationsOrLengthFailWithCode8) {
    struct Case {
        uint32_t iterations;
        uint64_t length;
    };
    for (const Case c : {Case{0, 64}, Case{1, 0}, Case{0, 0}, Case{1, 0x100000000ULL}}) {
        SCOPED_TRACE(std::to_string(c.iterations) + " iterations, length " + std::to_string(c.length));
        try {
            PasswordHashPBKDF2::HashPassword("pw", Bytes("salt"), c.iterations, c.length);
            FAIL() << "no failure";
        } catch (const CryptoException& e) {
            EXPECT_STREQ(e.what(),
                         "PasswordHashPBKDF2::HashPassword: invalid key size or number of iterations");
            EXPECT_EQ(e.GetErrorCode(), CryptoError::InvalidSize);
        }
    }
}

TEST_F(PasswordHashTest, NewSaltRecordVerifiesOnlyItsPassword) {
    const PasswordHashPBKDF2 record =
        PasswordHashPBKDF2::HashPasswordWithNewSalt("correct horse", flencrypt::RandomSource());
    EXPECT_EQ(record.GetSalt().GetLength(), 16u);
    EXPECT_EQ(record.GetHash().GetLength(), 64u);
    EXPECT_EQ(record.GetIterations(), 10000u);
    EXPECT_TRUE(record.Verify("correct horse"));
    EXPECT_FALSE(record.Verify("correct horsf"));
    EXPECT_FALSE(record.Verify(""));

    // Every record gets its own salt.
    const PasswordHashPBKDF2 other =
        PasswordHashPBKDF2::HashPasswordWithNewSalt("correct horse", flencrypt::RandomSource());
    EXPECT_NE(record.GetSalt(), other.GetSalt());
    EXPECT_NE(record.GetHash(), other.GetHash());
}

TEST_F(PasswordHashTest, AnEmptyRecordVerifiesNothing) {
    EXPECT_FALSE(PasswordHashPBKDF2().Verify(""));
    EXPECT_FALSE(PasswordHashPBKDF2(flstd::ByteArrayWrapper(), Bytes("salt"), 10).Verify(""));
}

TEST_F(PasswordHashTest, ToBytesIsATypeOneCommandThatRoundTrips) {
    const PasswordHashPBKDF2 record = PasswordHashPBKDF2::HashPassword("pw", Bytes("salt"), 10000, 64);
    const flstd::ByteArrayWrapper bytes = record.ToBytes();

    flhelper::BCommand command;
    ASSERT_TRUE(command.TryDeserializeByteArray(bytes));
    EXPECT_EQ(command.GetCommandType(), 1);
    EXPECT_EQ(command.GetParamIds(), (std::vector<uint8_t>{1, 2, 3}));
    EXPECT_FALSE(command.HasParam(flhelper::BCommand::ParamCommandClass));
    EXPECT_EQ(command.GetParam(1), record.GetHash());
    EXPECT_EQ(command.GetParam(2), Bytes("salt"));
    EXPECT_EQ(ToHex(command.GetParam(3)), "10270000");

    const std::optional<PasswordHashPBKDF2> back = PasswordHashPBKDF2::FromBytes(bytes);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->GetHash(), record.GetHash());
    EXPECT_EQ(back->GetSalt(), record.GetSalt());
    EXPECT_EQ(back->GetIterations(), 10000u);
    EXPECT_TRUE(back->Verify("pw"));
    EXPECT_FALSE(back->Verify("pW"));
}

TEST_F(PasswordHashTest, FromBytesRefusesIncompleteRecords) {
    const PasswordHashPBKDF2 record = PasswordHashPBKDF2::HashPassword("pw", Bytes("salt"), 2, 16);
    auto commandWith = [&](const std::function<void(flhelper::BCommand&)>& change) {
        flhelper::BCommand command;
        command.DeserializeByteArray(record.ToBytes());
        change(command);
        return command.Serialize();
    };
    struct Case {
        const char* name;
        flstd::ByteArrayWrapper bytes;
    };
    const flstd::ByteArrayWrapper whole = record.ToBytes();
    const std::vector<Case> cases = {
        {"iteration count 0", commandWith([](flhelper::BCommand& c) { c.AddParamUInt32(3, 0); })},
        {"iteration count absent", commandWith([](flhelper::BCommand& c) { c.RemoveParam(3); })},
        {"iteration count of 2 bytes", commandWith([](flhelper::BCommand& c) { c.AddParamUInt16(3, 5); })},
        {"hash absent", commandWith([](flhelper::BCommand& c) { c.RemoveParam(1); })},
        {"hash empty", commandWith([](flhelper::BCommand& c) { c.AddEmptyParam(1); })},
        {"cut short", flstd::ByteArrayWrapper(whole.GetData(), whole.GetLength() - 1)},
        {"trailing byte", whole + Bytes("x")},
        {"nothing", flstd::ByteArrayWrapper()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(PasswordHashPBKDF2::FromBytes(c.bytes).has_value());
    }

    // Without a salt the record is still complete.
    const auto saltless =
        PasswordHashPBKDF2::FromBytes(commandWith([](flhelper::BCommand& c) { c.RemoveParam(2); }));
    ASSERT_TRUE(saltless.has_value());
    EXPECT_TRUE(saltless->GetSalt().IsEmpty());
}

TEST_F(PasswordHashTest, FromBytesCapsTheIterationCount) {
    // Stored or received bytes must not make one check run for hours: counts above ten million read as no
    // record, like a count of 0. The records are built directly; computing ten million rounds would take
    // long.
    const flstd::ByteArrayWrapper hash = Bytes("0123456789abcdef");
    struct Case {
        uint32_t iterations;
        bool accepted;
    };
    for (const Case c : {Case{1, true}, Case{10000, true}, Case{10000000, true}, Case{10000001, false},
                         Case{0xFFFFFFFFu, false}}) {
        SCOPED_TRACE(c.iterations);
        const auto back =
            PasswordHashPBKDF2::FromBytes(PasswordHashPBKDF2(hash, Bytes("salt"), c.iterations).ToBytes());
        ASSERT_EQ(back.has_value(), c.accepted);
        if (back) {
            EXPECT_EQ(back->GetIterations(), c.iterations);
        }
    }

    // The count every new record gets lies far below the cap.
    const PasswordHashPBKDF2 fresh =
        PasswordHashPBKDF2::HashPasswordWithNewSalt("pw", flencrypt::RandomSource());
    const auto back = PasswordHashPBKDF2::FromBytes(fresh.ToBytes());
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->GetIterations(), PasswordHashPBKDF2::DefaultIterations);
    EXPECT_TRUE(back->Verify("pw"));
}

}  // namespace
