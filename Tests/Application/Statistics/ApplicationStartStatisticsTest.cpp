#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "Application/Statistics/ApplicationStartStatistics.h"
#include "Application/Statistics/ApplicationStartStatisticsGeneral.h"
#include "Application/Statistics/StatisticsReportFixture.h"
#include "Core/Helper/Logging/Logging.h"
#include "StatisticsEvents/FL/Common/ApplicationStartStatistics.pb.h"
#include "Support/LogCapture.h"

namespace {

using flapplication::ApplicationStartStatistics;
using Report = statisticsevents::fl::common::ApplicationStartStatistics;

const std::vector<std::string> StartCodes = {"FL", "APP", "START", "STAT"};
const std::vector<std::string> OtherCodes = {"FL", "NET", "SESS", "STAT"};

// Counts its fills and sets the interface style, so the report shows it was asked.
class CountingComponent : public flapplication::IApplicationStartStatisticComponent {
public:
    void FillApplicationStartStatistics(Report& message) override {
        ++fills;
        if (throws) throw std::runtime_error("no style known");
        message.set_user_interface(Report::Kelmar);
    }
    int fills = 0;
    bool throws = false;
};

class ApplicationStartStatisticsTest : public fltest::StatisticsReportFixture {
protected:
    void TearDown() override {
        ApplicationStartStatistics::ResetForTests();
        StatisticsReportFixture::TearDown();
    }
    std::vector<Report> Sent() { return Reports<Report>("APP", "START", "STAT"); }
};

TEST_F(ApplicationStartStatisticsTest, AnEnabledEventIsReportedDuringInit) {
    Deliver({OtherCodes});
    ApplicationStartStatistics::Init(
        std::make_shared<flapplication::ApplicationStartStatisticsGeneral>(m_settings));

    const std::vector<Report> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(ApplicationStartStatistics::GetInstance());
    // The general component adds nothing: the report is the generic core data alone.
    ASSERT_TRUE(sent[0].has_generic_information());
    EXPECT_EQ(sent[0].generic_information().corvane_id(), 4711u);
    Report withoutCoreData = sent[0];
    withoutCoreData.clear_generic_information();
    EXPECT_EQ(withoutCoreData.ByteSizeLong(), 0u);

    // Nothing is left registered: a later configuration sends nothing more.
    Deliver({});
    EXPECT_EQ(Sent().size(), 1u);
}

TEST_F(ApplicationStartStatisticsTest, ADisabledEventWaitsForTheConfiguration) {
    auto component = std::make_shared<CountingComponent>();
    Deliver({StartCodes});
    ApplicationStartStatistics::Init(component);
    EXPECT_TRUE(Sent().empty());
    EXPECT_TRUE(ApplicationStartStatistics::GetInstance());

    Deliver({OtherCodes});
    std::vector<Report> sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].user_interface(), Report::Kelmar);
    EXPECT_EQ(component->fills, 1);
    EXPECT_FALSE(ApplicationStartStatistics::GetInstance());

    // Exactly one report, whatever the configuration says later.
    Deliver({});
    EXPECT_EQ(Sent().size(), 1u);

    // A second Init starts over and, the event being on, reports at once.
    ApplicationStartStatistics::Init(component);
    EXPECT_EQ(Sent().size(), 2u);
    EXPECT_EQ(component->fills, 2);
}

TEST_F(ApplicationStartStatisticsTest, AReleasedWaitingReportIsNeverSent) {
    auto component = std::make_shared<CountingComponent>();
    Deliver({StartCodes});
    ApplicationStartStatistics::Init(component);
    ASSERT_TRUE(ApplicationStartStatistics::GetInstance());

    // The application's shutdown: the registration ends with the instance.
    ApplicationStartStatistics::Release();
    EXPECT_FALSE(ApplicationStartStatistics::GetInstance());
    Deliver({OtherCodes});
    EXPECT_TRUE(Sent().empty());
    EXPECT_EQ(component->fills, 0);
}

TEST_F(ApplicationStartStatisticsTest, ASecondInitWhileWaitingKeepsOneRegistration) {
    auto first = std::make_shared<CountingComponent>();
    auto second = std::make_shared<CountingComponent>();
    Deliver({StartCodes});
    ApplicationStartStatistics::Init(first);
    const auto instance = ApplicationStartStatistics::GetInstance();
    ApplicationStartStatistics::Init(second);
    EXPECT_EQ(ApplicationStartStatistics::GetInstance(), instance);

    Deliver({OtherCodes});
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(first->fills, 0);
    EXPECT_EQ(second->fills, 1);
}

TEST_F(ApplicationStartStatisticsTest, WithoutAComponentOrConfigurationNothingIsReported) {
    ApplicationStartStatistics::Init(nullptr);
    EXPECT_TRUE(ApplicationStartStatistics::GetInstance());
    Deliver({});
    EXPECT_TRUE(Sent().empty());
    ApplicationStartStatistics::ResetForTests();

    // Statistics shut down: the registration is empty.
    flclientstatistics::StatisticsConfiguration::ReleaseInstance();
    ApplicationStartStatistics::Init(std::make_shared<CountingComponent>());
    EXPECT_TRUE(ApplicationStartStatistics::GetInstance());
    EXPECT_TRUE(Sent().empty());
}

TEST_F(ApplicationStartStatisticsTest, AFailingComponentIsLoggedAndEndsTheReport) {
    auto component = std::make_shared<CountingComponent>();
    component->throws = true;
    fltest::LogCapture log;
    Deliver({OtherCodes});
    ApplicationStartStatistics::Init(component);
    EXPECT_TRUE(Sent().empty());
    EXPECT_FALSE(ApplicationStartStatistics::GetInstance());
    EXPECT_TRUE(log.Contains(LogLevelError,
                             L"ApplicationStartStatistics::OnEventEnabled: the report was not sent "
                             L"exception: no style known"));
}

}  // namespace
