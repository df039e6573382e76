#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <chrono>
#include <cstdint>
#include <ostream>
#include <string>
#include <thread>

#include "Core/Helper/Threading/MicroTimer.h"
#include "Core/Helper/Threading/TimeOfDay.h"
#include "Support/CoreRuntime.h"

namespace {

using flhelper::MicroTimer;
using flhelper::MicroTimerElapsed;
using std::chrono::milliseconds;

constexpr uint64_t kWallStart = 1700000000ull * 1000000u;  // microseconds

boost::posix_time::ptime WallAt(int64_t micros) {
    return boost::posix_time::ptime(boost::gregorian::date(1970, 1, 1)) +
           boost::posix_time::microseconds(micros);
}

// The stopwatch on simulated time: the test moves both clocks together (Advance) and sets the wall clock
// alone (SetWallClock).
class MicroTimerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        Time().SetWallClock(WallAt(kWallStart));
    }

    // Moves the monotonic clock by `monotonicMs` and puts the wall clock `wallStepMicros` after `wallStart`.
    void Step(uint64_t wallStart, int64_t wallStepMicros, uint64_t monotonicMs) {
        Time().Advance(milliseconds(monotonicMs));
        Time().SetWallClock(WallAt(static_cast<int64_t>(wallStart) + wallStepMicros));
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

class MicroTimerClockTest : public MicroTimerTest, public ::testing::WithParamInterface<ClockCase> {};

TEST_P(MicroTimerClockTest, ElapsedTextComparesTheClocks) {
    const ClockCase& c = GetParam();
    const MicroTimer timer;
    Step(kWallStart, c.wallStepMicros, c.monotonicStepMs);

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

TEST_F(MicroTimerTest, AZeroWallStartIsNotStarted) {
    Time().SetWallClock(WallAt(0));
    MicroTimer timer;
    Step(0, 5000, 5);

    const MicroTimerElapsed result = timer.ElapsedText();
    EXPECT_EQ(0, result.elapsedMicros);
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(L"not started", result.text);

    // Restart takes both start values again.
    timer.Restart();
    Time().Advance(milliseconds(2));
    EXPECT_EQ(2000, timer.ElapsedMicros());
    EXPECT_TRUE(timer.ElapsedText().valid);
}

TEST_F(MicroTimerTest, RestartAndNowReadTheWallClock) {
    MicroTimer timer;
    Time().Advance(milliseconds(40));
    EXPECT_EQ(kWallStart + 40000, timer.NowMicros());
    EXPECT_EQ(40000, timer.ElapsedMicros());

    timer.Restart();
    // The monotonic clock moves 30 ms against 1.5 ms of the wall clock.
    Step(kWallStart + 40000, 1500, 30);
    EXPECT_EQ(1500, timer.ElapsedMicros());
    const MicroTimerElapsed result = timer.ElapsedText();
    EXPECT_FALSE(result.valid);
    EXPECT_EQ(30000, result.elapsedMicros);
}

// The real clock path: GetTimeOfDayMicros and GetMonotonicTimeMs of the system.
TEST(MicroTimerSystemTest, TheSystemClocksAgree) {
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
