#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "Core/Management/MacHelpers/WakeOnLanSetting.h"
#include "Platform/System/WakeOnLanState.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace flmachelpers {
namespace {

class WakeOnLanSettingTest : public fltest::CoreRuntime {
protected:
    void TearDown() override {
        flplatform::WakeOnLanState::SetSysfsRootForTests({});
        fltest::CoreRuntime::TearDown();
    }
    // An interface folder of the fixture tree, with a wakeup file when `wakeup` is not empty.
    void AddInterface(const std::string& name, const std::string& wakeup) {
        const std::string power = Home() + "/sys/class/net/" + name + "/device/power";
        std::filesystem::create_directories(power);
        if (!wakeup.empty()) std::ofstream(power + "/wakeup") << wakeup << "\n";
    }
};

TEST_F(WakeOnLanSettingTest, TheListingDecidesByItsWompLine) {
    fltest::LogCapture log;
    struct Case {
        std::string output;
        int status;
        bool expected;
    };
    const Case cases[] = {
        {"System-wide power settings:\n  womp  1\n sleep 0\n", 0, true},
        {"  womp  1", 0, true},
        {"womp 0\n", 0, false},
        {"womp 2\n", 0, false},
        {"womp 1 x\nwompa 1\n", 0, false},
        {"sleep 1\n", 0, false},
        {"", 0, false},
        {"womp 1\n", 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WakeOnLanSetting::Evaluate(c.output, c.status), c.expected) << c.output << c.status;
    }
    EXPECT_EQ(log.Count(L"EnableWakeOnLanSetting() womp 1\n, 1"), 1u);
}

TEST_F(WakeOnLanSettingTest, TheSysfsTreeGivesTheSettingOfInterfacesOtherThanLoopback) {
    fltest::LogCapture log;
    flplatform::WakeOnLanState::SetSysfsRootForTests(Home() + "/sys");
    // No wakeup file at all: a failed listing.
    AddInterface("lo", "");
    EXPECT_FALSE(WakeOnLanSetting::ReadWakeOnLanPowerSetting());
    EXPECT_EQ(log.Count(L"EnableWakeOnLanSetting() "), 1u);

    AddInterface("eth0", "disabled");
    EXPECT_FALSE(WakeOnLanSetting::ReadWakeOnLanPowerSetting());
    AddInterface("lo", "enabled");  // the loopback does not count
    EXPECT_FALSE(WakeOnLanSetting::ReadWakeOnLanPowerSetting());
    AddInterface("eth0", "enabled");
    EXPECT_TRUE(WakeOnLanSetting::ReadWakeOnLanPowerSetting());
    EXPECT_EQ(log.Count(L"EnableWakeOnLanSetting() "), 1u);
}

}  // namespace
}  // namespace flmachelpers
