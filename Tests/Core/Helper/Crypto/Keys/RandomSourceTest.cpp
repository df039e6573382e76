#include <cryptopp/osrng.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <limits>
#include <set>
#include <stdexcept>
#include <thread>

#include "Core/Helper/Crypto/Keys/RandomHelpers.h"
#include "Core/Helper/Crypto/Keys/RandomSource.h"
#include "Core/Helper/Crypto/Keys/ReseedingRandomNumberGenerator.h"
#include "Core/Helper/Crypto/Keys/ThreadLocalRandomNumberGenerator.h"
#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Random/OsRandomSource.h"
#include "Support/CoreRuntime.h"
#include "Support/ScriptedRandomSource.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;
using flencrypt::RandomSource;
using flencrypt::ReseedingRandomNumberGenerator;

constexpr uint64_t kThreshold = ReseedingRandomNumberGenerator::kReseedThreshold;

// Runs the function on a new thread, so the thread's pool starts from nothing, and rethrows what it threw.
void OnFreshThread(const std::function<void()>& function) {
    std::exception_ptr failure;
    std::thread([&] {
        try {
            function();
        } catch (...) {
            failure = std::current_exception();
        }
    }).join();
    if (failure) std::rethrow_exception(failure);
}

CryptoError CodeOf(const std::function<void()>& function) {
    try {
        function();
    } catch (const CryptoException& error) {
        return error.GetErrorCode();
    }
    ADD_FAILURE() << "no CryptoException thrown";
    return CryptoError::UnknownError;
}

class RandomSourceTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flhelper::SetOsRandomSourceForTests({});
        fltest::CoreRuntime::TearDown();
    }

    // A system generator that counts the seeds it hands out (real randomness).
    void CountSeeds() {
        flhelper::SetOsRandomSourceForTests([this](bool, uint8_t* output, size_t size) {
            ++m_seeds;
            CryptoPP::OS_GenerateRandomBlock(false, output, size);
        });
    }

    void FailSeeds() {
        flhelper::SetOsRandomSourceForTests(
            [](bool, uint8_t*, size_t) { throw std::runtime_error("no entropy"); });
    }

    std::atomic<int> m_seeds{0};
};

TEST_F(RandomSourceTest, ARequestThatCrossesTheThresholdReseedsFirstAndRestartsTheCount) {
    OnFreshThread([this] {
        const auto generator = RandomSource().CreateGenerator();
        uint8_t buffer[64];
        generator->GenerateBlock(buffer, 16);
        EXPECT_EQ(ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests(), 16u);

        CountSeeds();
        // Reaching the threshold exactly does not reseed.
        ReseedingRandomNumberGenerator::SetThreadGeneratedByteCountForTests(kThreshold - 10);
        generator->GenerateBlock(buffer, 10);
        EXPECT_EQ(m_seeds, 0);
        EXPECT_EQ(ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests(), kThreshold);

        // One byte more does; the count is then the request's length.
        ReseedingRandomNumberGenerator::SetThreadGeneratedByteCountForTests(kThreshold - 10);
        generator->GenerateBlock(buffer, 11);
        EXPECT_EQ(m_seeds, 1);
        EXPECT_EQ(ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests(), 11u);

        // A count near the 64-bit limit must not wrap round and skip the reseed.
        ReseedingRandomNumberGenerator::SetThreadGeneratedByteCountForTests(
            std::numeric_limits<uint64_t>::max());
        generator->GenerateBlock(buffer, 64);
        EXPECT_EQ(m_seeds, 2);
        EXPECT_EQ(ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests(), 64u);
    });
}

TEST_F(RandomSourceTest, SeedingFailureThrowsEntropyErrorAndNeverHandsOutUnseededBytes) {
    OnFreshThread([this] {
        FailSeeds();
        EXPECT_EQ(CodeOf([] { RandomSource::GenerateBytes(16); }), CryptoError::EntropyError);
        uint8_t buffer[8];
        EXPECT_EQ(CodeOf([&] { RandomSource().CreateGenerator()->GenerateBlock(buffer, sizeof buffer); }),
                  CryptoError::EntropyError);

        // Once the system answers again, the thread's pool is made and seeded.
        CountSeeds();
        EXPECT_EQ(RandomSource::GenerateBytes(16).GetLength(), 16u);
        EXPECT_EQ(m_seeds, 1);
    });
}

TEST_F(RandomSourceTest, AFailedReseedKeepsTheCountSoTheNextRequestTriesAgain) {
    OnFreshThread([this] {
        RandomSource::GenerateBytes(1);
        ReseedingRandomNumberGenerator::SetThreadGeneratedByteCountForTests(kThreshold);
        FailSeeds();
        EXPECT_EQ(CodeOf([] { RandomSource::GenerateBytes(1); }), CryptoError::EntropyError);
        EXPECT_EQ(ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests(), kThreshold);

        CountSeeds();
        RandomSource::GenerateBytes(5);
        EXPECT_EQ(m_seeds, 1);
        EXPECT_EQ(ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests(), 5u);
    });
}

TEST_F(RandomSourceTest, EachThreadDrawsFromItsOwnPool) {
    // One generator object, used on two threads at once: each reaches the pool of the thread calling it.
    const auto shared = RandomSource().CreateGenerator();
    uint64_t countA = 0;
    uint64_t countB = 0;
    std::thread a([&] {
        uint8_t buffer[100];
        for (int i = 0; i < 50; ++i) shared->GenerateBlock(buffer, 100);
        countA = ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests();
    });
    std::thread b([&] {
        uint8_t buffer[7];
        for (int i = 0; i < 50; ++i) shared->GenerateBlock(buffer, 7);
        countB = ReseedingRandomNumberGenerator::GetThreadGeneratedByteCountForTests();
    });
    a.join();
    b.join();
    EXPECT_EQ(countA, 5000u);
    EXPECT_EQ(countB, 350u);
}

TEST_F(RandomSourceTest, ByteHelpersGiveTheLengthAskedAndFreshBytes) {
    EXPECT_TRUE(RandomSource::GenerateBytes(0).IsEmpty());
    EXPECT_EQ(RandomSource::GenerateBytes(0).GetData(), nullptr);
    const auto a = RandomSource::GenerateBytes(32);
    const auto b = RandomSource::GenerateNonce(32);
    ASSERT_EQ(a.GetLength(), 32u);
    ASSERT_EQ(b.GetLength(), 32u);
    EXPECT_NE(a, b);

    uint8_t buffer[40] = {};
    RandomSource::FillBytes(buffer + 4, 32);
    EXPECT_EQ(buffer[0] | buffer[1] | buffer[2] | buffer[3], 0);
    EXPECT_EQ(buffer[36] | buffer[37] | buffer[38] | buffer[39], 0);
    EXPECT_NE(flstd::ByteArrayWrapper(buffer + 4, 32), a);

    const auto generator = RandomSource().CreateGenerator();
    EXPECT_EQ(flencrypt::GenerateRandomBytes(*generator, 1000).GetLength(), 1000u);
}

TEST_F(RandomSourceTest, NumberUpToStaysInTheClosedRange) {
    const auto generator = RandomSource().CreateGenerator();
    for (int i = 0; i < 100; ++i) EXPECT_EQ(flencrypt::GenerateRandomNumberUpTo(*generator, 0), 0u);

    std::set<uint64_t> seen;
    for (int i = 0; i < 200; ++i) {
        const uint64_t value = flencrypt::GenerateRandomNumberUpTo(*generator, 1);
        ASSERT_LE(value, 1u);
        seen.insert(value);
    }
    EXPECT_EQ(seen, (std::set<uint64_t>{0, 1}));

    // Every value of a small range occurs; none outside it.
    seen.clear();
    for (int i = 0; i < 2000; ++i) {
        const uint64_t value = flencrypt::GenerateRandomNumberUpTo(*generator, 9);
        ASSERT_LE(value, 9u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 10u);

    // The whole 64-bit range: all eight bytes are used (a high byte is set in some draw).
    bool highByteSeen = false;
    for (int i = 0; i < 64; ++i) {
        if (flencrypt::GenerateRandomNumberUpTo(*generator, std::numeric_limits<uint64_t>::max()) >> 56) {
            highByteSeen = true;
        }
    }
    EXPECT_TRUE(highByteSeen);
}

TEST_F(RandomSourceTest, Base62TextsUseOnlyTheAlphabet) {
    const std::wstring& alphabet = flencrypt::GetBase62Alphabet();
    EXPECT_EQ(alphabet, L"0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");

    EXPECT_EQ(flencrypt::GenerateRandomBase62String(0), L"");
    const std::wstring text = flencrypt::GenerateRandomBase62String(1000);
    ASSERT_EQ(text.size(), 1000u);
    std::set<wchar_t> used;
    for (const wchar_t c : text) {
        ASSERT_NE(alphabet.find(c), std::wstring::npos) << static_cast<int>(c);
        used.insert(c);
    }
    // 1000 uniform draws miss one of 62 characters with a probability far below 1e-5.
    EXPECT_EQ(used.size(), 62u);
    EXPECT_NE(flencrypt::GenerateRandomBase62String(32), flencrypt::GenerateRandomBase62String(32));
}

TEST_F(RandomSourceTest, Base62TextFailsWhenItsPoolCannotBeSeeded) {
    FailSeeds();
    EXPECT_EQ(CodeOf([] { flencrypt::GenerateRandomBase62String(8); }), CryptoError::EntropyError);
}

TEST_F(RandomSourceTest, Base62TextTakesEachCharacterFromTheSourcesWordInZeroToSixtyOne) {
    const fltest::ScriptedRandomSource source({}, {0, 10, 35, 36, 61});
    EXPECT_EQ(flencrypt::GenerateRandomBase62String(5, source), L"0AZaz");
    EXPECT_EQ(source.WordsDrawn(), 5u);

    const fltest::ScriptedRandomSource untouched({}, {0});
    EXPECT_EQ(flencrypt::GenerateRandomBase62String(0, untouched), L"");
    EXPECT_EQ(untouched.GeneratorsMade(), 0u);
    EXPECT_EQ(untouched.WordsDrawn(), 0u);
}

}  // namespace
