#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>

#include "Core/Helper/Threading/MicroTimer.h"
#include "Core/Helper/Threading/TimeOfDay.h"

namespace {

using flhelper::MicroTimer;
using flhelper::MicroTimerElapsed;

constexpr uint64_t kWallStart = 1700000000ull * 1000000u;  // microseconds
constexpr uint64_t kMonotonicStart = 5000;                 // milliseconds

// A stopwatch over two clocks that the test moves by hand.
struct FakeClocks {
    uint64_t wallMicros = kWallStart;
    uint64_t monotonicMs = kMonotonicStart;

    MicroTimer MakeTimer() {
        return MicroTimer([this] { return wallMicros; }, [this] { return monotonicMs; });
    }
};

struct ClockCase {
    const char* name;
    int64_t wallStepMicros;
    uint64_t monotonicStepMs;
    int64_t expectedElapsed;
    bool expectedValid;
    std::wstring expectedText;
};

void PrintTo(const ClockCase& clockCase, std::ostream* out) { *out << clockCase.name; }

class MicroTimerClockTest : public ::testing::TestWithParam<ClockCase> {};

TEST_P(MicroTimerClockTest, ElapsedTextComparesTheClocks) {
    const ClockCase& c = GetParam();
    FakeClocks clocks;
    const MicroTimer timer = clocks.MakeTimer();
    clocks.wallMicros = static_cast<uint64_t>(static_cast<int64_t>(kWallStart) + c.wallStepMicros);
    clocks.monotonicMs += c.monotonicStepMs;

    const MicroTimerElapsed result = timer.ElapsedText();
    EXPECT_EQ(c.expectedElapsed, result.elapsedMicros);
    EXPECT_EQ(c.expectedValid, result.valid);
    EXPECT_EQ(c.expectedText, result.text);
    EXPECT_EQ(c.wallStepMicros, timer.ElapsedMicros());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MicroTimerClockTest,
    ::testing::Values(ClockCase{"Agree", 250000, 250, 250000, true, L""},
                      ClockCase{"Nothing elapsed", 0, 0, 0, true, L""},
                      ClockCase{"Wall 17 ms ahead", 117000, 100, 117000, true, L""},
                      ClockCase{"Wall 17 ms behind", 83000, 100, 83000, true, L""},
                      ClockCase{"Wall 18 ms ahead", 118000, 100, 100000, false,
                                L"difference highres 118000 to lowres 100000 too large"},
                      ClockCase{"Wall 18 ms behind", 82000, 100, 100000, false,
                                L"difference highres 82000 to lowres 100000 too large"},
                      ClockCase{"Wall set back 1 s", -1000000, 300, 300000, false,
                                L"not monotonic start 1700000000000000 > end 1699999999000000"}),
    [](const auto& info) {
        std::string name = info.param.name;
        for (char& c : name) {
            if (c == ' ') c = '_';
        }
        return name;
    });

TEST(MicroTimerTest, AZeroWallStartIsNotStarted) {
    FakeClocks clocks;
    clocks.wallMicros = 0;
    MicroTimer timer = clocks.MakeTimer();
    clocks.wallMicros = 5000;
    clocks.monotonicMs += 5;

    const MicroTimerElapsed result = timer.ElapsedText();
    EXPECT_EQ(0, result.elapsedMicros);
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(L"not started", result.text);

    // Restart takes both start values again.
    timer.Restart();
    clocks.wallMicros += 2000;
    clocks.monotonicMs += 2;
    EXPECT_EQ(2000, timer.ElapsedMicros());
    EXPECT_TRUE(timer.ElapsedText().valid);
}

TEST(MicroTimerTest, RestartAndNowReadTheWallClock) {
    FakeClocks clocks;
    MicroTimer timer = clocks.MakeTimer();
    clocks.wallMicros += 40000;
    clocks.monotonicMs += 40;
    EXPECT_EQ(kWallStart + 40000, timer.NowMicros());
    EXPECT_EQ(40000, timer.ElapsedMicros());

    timer.Restart();
    clocks.wallMicros += 1500;
    clocks.monotonicMs += 30;  // the monotonic start moved as well: 30 ms against 1.5 ms
    EXPECT_EQ(1500, timer.ElapsedMicros());
    const MicroTimerElapsed result = timer.ElapsedText();
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(30000, result.elapsedMicros);
}

TEST(MicroTimerTest, EmptyClocksAreRefused) {
    EXPECT_THROW(MicroTimer({}, [] { return uint64_t{1}; }), std::invalid_argument);
    EXPECT_THROW(MicroTimer([] { return uint64_t{1}; }, {}), std::invalid_argument);
}

TEST(MicroTimerTest, TheSystemClocksAgree) {
    // A thread descheduled between the two clock reads makes one reading disagree; on a busy machine that
    // may happen once, not three times in a row.
    MicroTimerElapsed result;
    for (int attempt = 0; attempt < 3 && !result.valid; ++attempt) {
        MicroTimer timer;
        const uint64_t before = GetTimeOfDayMicros();
        EXPECT_LE(before, timer.NowMicros());
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        result = timer.ElapsedText();
        if (result.valid) {
            EXPECT_GE(timer.ElapsedMicros(), result.elapsedMicros);
        }
    }
    EXPECT_TRUE(result.valid) << std::string(result.text.begin(), result.text.end());
    EXPECT_GE(result.elapsedMicros, 20000);
    EXPECT_LT(result.elapsedMicros, 2000000);
}

}  // namespace
