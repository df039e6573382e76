#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Support/SimulatedClock.h"
#include "Support/TemporaryDirectory.h"

namespace fltest {

// Test fixture that gives each test a clean process: the owner's home directory is a fresh temporary
// folder, the main loop is empty, and the process-wide objects are created and torn down in the order the
// application uses. Later components add their objects to SetUp and TearDown here, and only here.
//
// Every test runs on simulated time: SetUp installs a fresh SimulatedClock as the process-wide clock, and
// TearDown removes it after the I/O service is gone, dropping its pending waits unrun. Tests move time with
// Time().Advance(...); a test of the real clock path calls UseSystemClock first.
class CoreRuntime : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary home directory of this test.
    const std::string& Home() const { return m_home.Path(); }

    // The simulated clock of this test.
    SimulatedClock& Time() { return *m_time; }

    // Puts the system clock in force for the rest of this test (tests of the real clock path).
    void UseSystemClock();

private:
    TemporaryDirectory m_home;
    std::shared_ptr<SimulatedClock> m_time;
};

}  // namespace fltest
