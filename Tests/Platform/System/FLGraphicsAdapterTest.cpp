#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Platform/System/FLGraphicsAdapter.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flplatform::FLGraphicsAdapter;

class FLGraphicsAdapterTest : public ::testing::Test {
protected:
    void SetUp() override { FLGraphicsAdapter::SetSysfsRootForTests(m_root.Path()); }
    void TearDown() override { FLGraphicsAdapter::SetSysfsRootForTests({}); }

    // A device folder with the given attribute files.
    void AddDevice(const std::string& name, const std::map<std::string, std::string>& files) {
        const auto folder = std::filesystem::path(m_root.Path()) / "bus" / "pci" / "devices" / name;
        std::filesystem::create_directories(folder);
        for (const auto& [file, content] : files) std::ofstream(folder / file) << content;
    }

    fltest::TemporaryDirectory m_root;
};

TEST_F(FLGraphicsAdapterTest, ListsTheDisplayDevicesInNameOrder) {
    AddDevice("0000:03:00.0", {{"class", "0x030200\n"},
                               {"vendor", "0x10de\n"},
                               {"device", "0x1eb8\n"},
                               {"subsystem_device", "0x12a2\n"},
                               {"revision", "0xa1\n"}});
    AddDevice("0000:00:1f.6", {{"class", "0x020000\n"}, {"vendor", "0x8086\n"}, {"device", "0x15bb\n"}});
    AddDevice("0000:00:02.0", {{"class", "0x030000\n"},
                               {"vendor", "0x8086\n"},
                               {"device", "0x1234\n"},
                               {"subsystem_device", "0x2212\n"},
                               {"revision", "0x04\n"}});
    // A display device whose ids cannot be read keeps 0 for them.
    AddDevice("0000:04:00.0", {{"class", "0x038000\n"}, {"vendor", "vendor?\n"}, {"revision", "\n"}});
    // No class, or one that is no number: not a display device.
    AddDevice("0000:05:00.0", {{"vendor", "0x8086\n"}});
    AddDevice("0000:06:00.0", {{"class", "0x03zz00\n"}});
    AddDevice("0000:07:00.0", {{"class", std::string(4096, '3')}});

    const std::vector<FLGraphicsAdapter> adapters = FLGraphicsAdapter::graphicsAdapters();
    ASSERT_EQ(adapters.size(), 3u);
    const uint32_t expected[3][4] = {
        {0x8086, 0x1234, 0x2212, 0x04}, {0x10de, 0x1eb8, 0x12a2, 0xa1}, {0, 0, 0, 0}};
    for (size_t i = 0; i < adapters.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(adapters[i].title, "");
        EXPECT_EQ(adapters[i].vendorId, expected[i][0]);
        EXPECT_EQ(adapters[i].deviceId, expected[i][1]);
        EXPECT_EQ(adapters[i].subsystemId, expected[i][2]);
        EXPECT_EQ(adapters[i].revisionId, expected[i][3]);
    }
}

TEST_F(FLGraphicsAdapterTest, NoDisplayDeviceOrNoDeviceListGivesNothing) {
    EXPECT_TRUE(FLGraphicsAdapter::graphicsAdapters().empty());
    AddDevice("0000:00:1f.6", {{"class", "0x020000\n"}});
    EXPECT_TRUE(FLGraphicsAdapter::graphicsAdapters().empty());
}

}  // namespace
