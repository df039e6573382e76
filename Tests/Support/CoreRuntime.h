#pragma once

#include <gtest/gtest.h>

#include <string>

#include "Support/TemporaryDirectory.h"

namespace fltest {

// Test fixture that gives each test a clean process: the owner's home directory is a fresh temporary
// folder, the main loop is empty, and the process-wide objects are created and torn down in the order the
// application uses. Later components add their objects to SetUp and TearDown here, and only here.
class CoreRuntime : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // The temporary home directory of this test.
    const std::string& Home() const { return m_home.Path(); }

private:
    TemporaryDirectory m_home;
};

}  // namespace fltest
