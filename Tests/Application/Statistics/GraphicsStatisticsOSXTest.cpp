#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "Application/Statistics/GraphicsStatistics.h"
#include "Application/Statistics/GraphicsStatisticsOSX.h"
#include "Application/Statistics/StatisticsReportFixture.h"
#include "Core/Session/Features/MonitorInfo/CMonitorInfo.h"
#include "Platform/System/FLGraphicsAdapter.h"
#include "StatisticsEvents/FL/Common/GraphicsStatistics.pb.h"
#include "Support/TemporaryDirectory.h"

namespace {

using flgui::GraphicsStatisticsOSX;
using Report = statisticsevents::fl::common::GraphicsStatistics;

const std::vector<std::string> GraphicsCodes = {"FL", "GUI", "GRA", "STAT"};
const std::vector<std::string> OtherCodes = {"FL", "NET", "SESS", "STAT"};

class GraphicsStatisticsOSXTest : public fltest::StatisticsReportFixture {
protected:
    void SetUp() override {
        StatisticsReportFixture::SetUp();
        flplatform::FLGraphicsAdapter::SetSysfsRootForTests(m_sysfs.Path());
        flshared::CMonitorInfo::ResetForTests();
    }
    void TearDown() override {
        GraphicsStatisticsOSX::ResetForTests();
        flshared::CMonitorInfo::ResetForTests();
        flplatform::FLGraphicsAdapter::SetSysfsRootForTests({});
        StatisticsReportFixture::TearDown();
    }

    void AddDevice(const std::string& name, const std::map<std::string, std::string>& files) {
        const auto folder = std::filesystem::path(m_sysfs.Path()) / "bus" / "pci" / "devices" / name;
        std::filesystem::create_directories(folder);
        for (const auto& [file, content] : files) std::ofstream(folder / file) << content;
    }

    std::vector<Report> Sent() { return Reports<Report>("GUI", "GRA", "STAT"); }

    fltest::TemporaryDirectory m_sysfs;
};

TEST_F(GraphicsStatisticsOSXTest, ReportsTheDisplayAdaptersAndTheMonitors) {
    AddDevice("0000:00:02.0", {{"class", "0x030000\n"},
                               {"vendor", "0x8086\n"},
                               {"device", "0x1234\n"},
                               {"subsystem_device", "0x2212\n"},
                               {"revision", "0x04\n"}});
    AddDevice("0000:00:1f.6", {{"class", "0x020000\n"}, {"vendor", "0x8086\n"}, {"device", "0x15bb\n"}});
    flshared::CMonitorInfo::GetInstance()->SetMonitors({{2560, 1440, 32, 108.79}, {1920, 1080, 24, 0.0}});

    Deliver({OtherCodes});
    flgui::GraphicsStatistics::Init();

    const std::vector<Report> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(GraphicsStatisticsOSX::GetInstance());
    const Report& report = sent[0];
    EXPECT_EQ(report.generic_information().corvane_id(), 4711u);

    ASSERT_EQ(report.graphic_adapters_size(), 1);
    const auto& adapter = report.graphic_adapters(0);
    EXPECT_EQ(adapter.description(), "");
    EXPECT_EQ(adapter.vendor_id(), 0x8086u);
    EXPECT_EQ(adapter.device_id(), 0x1234u);
    EXPECT_EQ(adapter.subsystem_id(), 0x2212u);
    EXPECT_EQ(adapter.revision_id(), 0x04u);
    EXPECT_FALSE(adapter.adapter_flag());

    ASSERT_EQ(report.monitors_size(), 2);
    EXPECT_EQ(report.monitors(0).width(), 2560u);
    EXPECT_EQ(report.monitors(0).height(), 1440u);
    EXPECT_EQ(report.monitors(0).bits_per_pixel(), 32u);
    EXPECT_EQ(report.monitors(0).physical_dpi(), 108.79f);
    EXPECT_EQ(report.monitors(1).width(), 1920u);
    EXPECT_EQ(report.monitors(1).height(), 1080u);
    EXPECT_EQ(report.monitors(1).bits_per_pixel(), 24u);
    EXPECT_EQ(report.monitors(1).physical_dpi(), 0.0f);
}

TEST_F(GraphicsStatisticsOSXTest, AMachineWithoutAdaptersOrMonitorsReportsEmptyLists) {
    Deliver({OtherCodes});
    flgui::GraphicsStatistics::Init();
    const std::vector<Report> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].graphic_adapters_size(), 0);
    EXPECT_EQ(sent[0].monitors_size(), 0);
    EXPECT_TRUE(sent[0].has_generic_information());
}

TEST_F(GraphicsStatisticsOSXTest, ADisabledEventWaitsAndReportsOnce) {
    Deliver({GraphicsCodes});
    flgui::GraphicsStatistics::Init();
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(GraphicsStatisticsOSX::GetInstance());

    // What the report lists is read when it is sent.
    flshared::CMonitorInfo::GetInstance()->SetMonitors({{800, 600, 16, 72.0}});
    Deliver({OtherCodes});
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0].monitors_size(), 1);
    EXPECT_FALSE(GraphicsStatisticsOSX::GetInstance());
    Deliver({});
    EXPECT_EQ(Sent().size(), 1u);

    flgui::GraphicsStatistics::Init();
    EXPECT_EQ(Sent().size(), 2u);
}

}  // namespace
