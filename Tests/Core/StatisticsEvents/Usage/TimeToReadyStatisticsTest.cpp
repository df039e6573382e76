#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Settings/Writers/SettingsWriters.h"
#include "Core/StatisticsEvents/Usage/TimeToReadyStatistics.h"
#include "Support/CoreRuntime.h"
#include "UsageTestDoubles.h"

namespace {

using flguibackend::TimeToReadyStatistics;

// The program's start, in microseconds since 1970.
constexpr int64_t StartTime = 1'600'000'000'000'000;

// One step of a scenario: write a setting, move the clock, or ask a question and compare the answer.
struct Step {
    enum Kind { Set, Advance, Fresh, Recovery, Remark } kind = Set;
    const wchar_t* name = nullptr;
    bool flag = false;
    int64_t micros = 0;
    std::optional<uint32_t> figure;
    std::string remark;
};

Step Make(Step::Kind kind) {
    Step step;
    step.kind = kind;
    return step;
}
Step SetBool(const wchar_t* name, bool value) {
    Step step = Make(Step::Set);
    step.name = name;
    step.flag = value;
    return step;
}
Step Advance(int64_t micros) {
    Step step = Make(Step::Advance);
    step.micros = micros;
    return step;
}
Step FreshIs(std::optional<uint32_t> figure) {
    Step step = Make(Step::Fresh);
    step.figure = figure;
    return step;
}
Step RecoveryIs(std::optional<uint32_t> figure) {
    Step step = Make(Step::Recovery);
    step.figure = figure;
    return step;
}
Step RemarkIs(std::string remark) {
    Step step = Make(Step::Remark);
    step.remark = std::move(remark);
    return step;
}

constexpr auto Empty = std::nullopt;
constexpr wchar_t LoggedIn[] = L"Is_Logged_In";
constexpr wchar_t LanOnly[] = L"LanOnly";
constexpr wchar_t NetworkAvail[] = L"NetworkAvail";

struct Scenario {
    const char* name;
    // "NetworkAvail" before the measurement is made.
    bool networkAtStart;
    std::vector<Step> steps;
};

class StatisticsTimeToReadyTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        settings = std::make_shared<fltest::MemoryUserSettings>();
    }
    void TearDown() override {
        settings.reset();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<TimeToReadyStatistics> Make() {
        return TimeToReadyStatistics::Create(settings, StartTime, [this] { return now; });
    }

    void Run(const Scenario& scenario) {
        settings = std::make_shared<fltest::MemoryUserSettings>();
        flsettings::SetSettingValueBool(settings, NetworkAvail, scenario.networkAtStart);
        now = StartTime;
        const auto statistics = Make();
        for (size_t i = 0; i < scenario.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i));
            const Step& step = scenario.steps[i];
            switch (step.kind) {
                case Step::Set:
                    flsettings::SetSettingValueBool(settings, step.name, step.flag);
                    break;
                case Step::Advance:
                    now += step.micros;
                    break;
                case Step::Fresh:
                    EXPECT_EQ(statistics->GetFreshStartTimeToReady(), step.figure);
                    break;
                case Step::Recovery:
                    EXPECT_EQ(statistics->GetTimeToReadyAfterConnectionLoss(), step.figure);
                    break;
                case Step::Remark:
                    EXPECT_EQ(statistics->GetNetworkStateRemark(), step.remark);
                    break;
            }
        }
    }

    std::shared_ptr<fltest::MemoryUserSettings> settings;
    int64_t now = StartTime;
};

TEST_F(StatisticsTimeToReadyTest, Scenarios) {
    const std::vector<Scenario> scenarios = {
        {"fresh start given once",
         true,
         {SetBool(LoggedIn, true), Advance(2'345'678), FreshIs(2345), Advance(1'000'000), FreshIs(Empty),
          FreshIs(Empty), RecoveryIs(Empty), RemarkIs("")}},
        {"fresh start waits for the login",
         true,
         {Advance(1'000'000), FreshIs(Empty), Advance(500'999), SetBool(LoggedIn, true), FreshIs(1500),
          FreshIs(Empty)}},
        {"local network only gives the fresh start up for ever",
         true,
         {SetBool(LanOnly, true), SetBool(LoggedIn, true), FreshIs(Empty), SetBool(LanOnly, false),
          Advance(1000), FreshIs(Empty)}},
        {"network regained",
         false,
         {SetBool(NetworkAvail, true), Advance(1'500'000), SetBool(LoggedIn, true), RecoveryIs(1500),
          RecoveryIs(Empty), Advance(1'000'000), RecoveryIs(Empty), SetBool(NetworkAvail, false),
          SetBool(NetworkAvail, true), Advance(250'000), RecoveryIs(250), RemarkIs("Network-State-Changed")}},
        {"recovery waits for the login",
         false,
         {SetBool(NetworkAvail, true), Advance(1'000'000), RecoveryIs(Empty), Advance(1'000'000),
          SetBool(LoggedIn, true), RecoveryIs(2000)}},
        {"network lost before any call",
         true,
         {SetBool(NetworkAvail, false), SetBool(LoggedIn, true), Advance(1'000'000), RecoveryIs(Empty),
          RemarkIs("Network-State-Changed")}},
        {"a write of the current value changes nothing",
         true,
         {SetBool(NetworkAvail, true), SetBool(LoggedIn, true), Advance(1'000'000), RemarkIs(""),
          RecoveryIs(Empty)}},
        {"regained twice before one call",
         false,
         {SetBool(NetworkAvail, true), Advance(1'000'000), SetBool(NetworkAvail, false), Advance(1'000'000),
          SetBool(NetworkAvail, true), Advance(700'000), SetBool(LoggedIn, true), RecoveryIs(700)}},
        {"local network only disarms the recovery",
         false,
         {SetBool(NetworkAvail, true), SetBool(LoggedIn, true), SetBool(LanOnly, true), Advance(1'000'000),
          RecoveryIs(Empty), SetBool(LanOnly, false), RecoveryIs(Empty)}},
        {"clock behind the start time",
         true,
         {Advance(-1000), SetBool(LoggedIn, true), FreshIs(Empty), Advance(5'000'000), FreshIs(Empty)}},
        {"clock set back after the network came back",
         false,
         {SetBool(NetworkAvail, true), Advance(-2'000'000), SetBool(LoggedIn, true), RecoveryIs(Empty),
          Advance(10'000'000), RecoveryIs(Empty)}},
        {"clock at the start time", true, {SetBool(LoggedIn, true), FreshIs(0u)}},
    };
    for (const auto& scenario : scenarios) {
        SCOPED_TRACE(scenario.name);
        Run(scenario);
    }
}

TEST_F(StatisticsTimeToReadyTest, NothingIsGivenOnceTheSettingsAreGone) {
    flsettings::SetSettingValueBool(settings, NetworkAvail, false);
    flsettings::SetSettingValueBool(settings, LoggedIn, true);
    const auto statistics = Make();
    flsettings::SetSettingValueBool(settings, NetworkAvail, true);
    settings.reset();
    now += 1'000'000;
    EXPECT_EQ(statistics->GetFreshStartTimeToReady(), Empty);
    EXPECT_EQ(statistics->GetTimeToReadyAfterConnectionLoss(), Empty);
}

TEST_F(StatisticsTimeToReadyTest, NotificationAfterTheMeasurementIsGoneIsIgnored) {
    flsettings::SetSettingValueBool(settings, NetworkAvail, false);
    Make().reset();
    flsettings::SetSettingValueBool(settings, NetworkAvail, true);
    SUCCEED();
}

TEST_F(StatisticsTimeToReadyTest, RefusesAnEmptyClock) {
    EXPECT_THROW(TimeToReadyStatistics::Create(settings, StartTime, {}), std::invalid_argument);
}

}  // namespace
