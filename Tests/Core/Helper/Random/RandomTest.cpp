#include <cryptopp/osrng.h>
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "Core/Helper/CryptoErrors/CryptoException.h"
#include "Core/Helper/Random/FLAutoSeededRandomPool.h"
#include "Core/Helper/Random/OsRandomSource.h"
#include "Core/Helper/Random/RandomNumbers.h"
#include "Support/CoreRuntime.h"

namespace {

using flencrypt::CryptoError;
using flencrypt::CryptoException;

// Runs the function on a new thread, so the thread's generators start from nothing, and rethrows what it
// threw.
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

class RandomTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flhelper::SetOsRandomSourceForTests({});
        fltest::CoreRuntime::TearDown();
    }

    // Installs a system generator that counts its calls and the bytes asked, then hands out real randomness.
    void CountSourceCalls() {
        flhelper::SetOsRandomSourceForTests([this](bool blocking, uint8_t* output, size_t size) {
            ++m_calls;
            m_lastSize = size;
            m_lastBlocking = blocking;
            CryptoPP::OS_GenerateRandomBlock(false, output, size);
        });
    }

    void FailSource() {
        flhelper::SetOsRandomSourceForTests(
            [](bool, uint8_t*, size_t) { throw std::runtime_error("read /dev/urandom failed"); });
    }

    std::atomic<int> m_calls{0};
    std::atomic<size_t> m_lastSize{0};
    std::atomic<bool> m_lastBlocking{false};
};

CryptoError EntropyCodeOf(const std::function<void()>& function) {
    try {
        function();
    } catch (const CryptoException& error) {
        EXPECT_NE(std::string(error.what()).find("read /dev/urandom failed"), std::string::npos)
            << error.what();
        return error.GetErrorCode();
    }
    ADD_FAILURE() << "no CryptoException";
    return CryptoError::UnknownError;
}

TEST_F(RandomTest, SecureNumbersStayInRangeAndReachEveryValue) {
    std::set<uint32_t> seen;
    for (int i = 0; i < 4000; ++i) {
        const uint32_t value = flhelper::GetSecureRandomNumber(0, 15);
        ASSERT_LE(value, 15u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 16u);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t value = flhelper::GetSecureRandomNumber(1000, 1002);
        ASSERT_GE(value, 1000u);
        ASSERT_LE(value, 1002u);
    }
    EXPECT_EQ(flhelper::GetSecureRandomNumber(7, 7), 7u);
    // The whole unsigned range is allowed.
    std::set<uint32_t> wide;
    for (int i = 0; i < 8; ++i) wide.insert(flhelper::GetSecureRandomNumber(0, 0xFFFFFFFF));
    EXPECT_GT(wide.size(), 1u);
    EXPECT_THROW(flhelper::GetSecureRandomNumber(5, 4), std::invalid_argument);
}

TEST_F(RandomTest, TheMillionAndFirstDrawOfAThreadReseedsFirst) {
    CountSourceCalls();
    OnFreshThread([this] {
        flhelper::GetSecureRandomNumber(0, 15);
        // The thread's pool was made with a 32-byte seed from the non-blocking generator.
        EXPECT_EQ(m_calls, 1);
        EXPECT_EQ(m_lastSize, 32u);
        EXPECT_FALSE(m_lastBlocking);
        flhelper::SetSecureRandomDrawCountForTests(999999);
        flhelper::GetSecureRandomNumber(0, 15);  // the 1,000,000th draw
        EXPECT_EQ(m_calls, 1);
        flhelper::GetSecureRandomNumber(0, 15);  // the 1,000,001st draw
        EXPECT_EQ(m_calls, 2);
        EXPECT_EQ(m_lastSize, 32u);
        // The count starts again after the reseed.
        for (int i = 0; i < 100; ++i) flhelper::GetSecureRandomNumber(0, 15);
        EXPECT_EQ(m_calls, 2);
    });
    // Every thread has its own pool.
    OnFreshThread([] { flhelper::GetSecureRandomNumber(0, 15); });
    EXPECT_EQ(m_calls, 3);
}

TEST_F(RandomTest, AFailingSystemGeneratorMakesThePoolThrowEntropyError) {
    FailSource();
    EXPECT_EQ(EntropyCodeOf([] { flhelper::FLAutoSeededRandomPool pool; }), CryptoError::EntropyError);
    EXPECT_EQ(EntropyCodeOf([] { flhelper::FLAutoSeededRandomPool pool(true, 64); }),
              CryptoError::EntropyError);
    // A thread's first secure number needs a seeded pool: it throws instead of drawing from an unseeded one,
    // and works once the generator is back.
    OnFreshThread([this] {
        EXPECT_EQ(EntropyCodeOf([] { flhelper::GetSecureRandomNumber(0, 15); }), CryptoError::EntropyError);
        flhelper::SetOsRandomSourceForTests({});
        EXPECT_LE(flhelper::GetSecureRandomNumber(0, 15), 15u);
    });
}

TEST_F(RandomTest, AFailedReseedIsRetriedOnTheNextDraw) {
    OnFreshThread([this] {
        flhelper::GetSecureRandomNumber(0, 15);
        flhelper::SetSecureRandomDrawCountForTests(1000000);
        FailSource();
        EXPECT_EQ(EntropyCodeOf([] { flhelper::GetSecureRandomNumber(0, 15); }), CryptoError::EntropyError);
        CountSourceCalls();
        flhelper::GetSecureRandomNumber(0, 15);
        EXPECT_EQ(m_calls, 1);
    });
}

TEST_F(RandomTest, ThePoolSeedsFromTheSystemAsAsked) {
    // (The pool's output cannot be compared: the base mixes the clock into every draw.)
    CountSourceCalls();
    flhelper::FLAutoSeededRandomPool blocking(true, 48);
    EXPECT_TRUE(m_lastBlocking);
    EXPECT_EQ(m_lastSize, 48u);
    blocking.Reseed(false, 16);
    EXPECT_FALSE(m_lastBlocking);
    EXPECT_EQ(m_calls, 2);
}

TEST_F(RandomTest, ASeedOfNoBytesIsRefused) {
    try {
        flhelper::FLAutoSeededRandomPool pool(false, 0);
        FAIL() << "no exception";
    } catch (const CryptoException& error) {
        EXPECT_EQ(error.GetErrorCode(), CryptoError::InvalidSize);
    }
}

TEST_F(RandomTest, FastNumbersStayInRange) {
    EXPECT_EQ(flhelper::GetRandomNumber(7, 7), 7u);
    EXPECT_EQ(flhelper::GetRandomNumber(0xFFFFFFFF, 0xFFFFFFFF), 0xFFFFFFFFu);
    std::set<uint32_t> seen;
    for (int i = 0; i < 4000; ++i) {
        const uint32_t value = flhelper::GetRandomNumber(0, 15);
        ASSERT_LE(value, 15u);
        seen.insert(value);
    }
    EXPECT_EQ(seen.size(), 16u);
    for (int i = 0; i < 1000; ++i) {
        const uint32_t value = flhelper::GetRandomNumber(100, 101);
        ASSERT_TRUE(value == 100 || value == 101);
    }
    EXPECT_THROW(flhelper::GetRandomNumber(2, 1), std::invalid_argument);
}

}  // namespace
