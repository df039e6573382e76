// Every "now" of the core comes from the one process-wide clock: moving it moves them all alike.

#include <gtest/gtest.h>

#include <boost/date_time/gregorian/gregorian_types.hpp>
#include <boost/date_time/posix_time/posix_time.hpp>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "Core/Helper/AsyncWrapper/AsioStrand.h"
#include "Core/Helper/AsyncWrapper/GlobalIOService.h"
#include "Core/Helper/Threading/MicroTimer.h"
#include "Core/Helper/Threading/TimeOfDay.h"
#include "Core/Helper/Utilities/MonotonicTime.h"
#include "Core/Http/Client/HttpRequestImpl.h"
#include "Core/Http/Interface/IHttpClient.h"
#include "Core/Http/Interface/RequestParameters.h"
#include "Core/StatisticsEvents/Monitoring/JsonMonitoringMessageExtenderByTimeStamp.h"
#include "Platform/System/MonotonicClock.h"
#include "Support/CoreRuntime.h"

namespace {

using namespace std::chrono_literals;

class OneClockTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        m_client = flhttp::IHttpClient::Create(
            std::make_shared<flasyncwrapper::AsioStrand>(flasyncwrapper::GetGlobalIOService()),
            flhttp::InitRequestParametersForDownload(false, false, std::nullopt));
        m_request = m_client->CreateRequest(std::nullopt);
    }
    void TearDown() override {
        m_request.reset();
        m_client.reset();
        CoreRuntime::TearDown();
    }

    // The UTC time the monitoring stamp shows.
    boost::posix_time::ptime Stamp() {
        flmeetingmonitoring::JsonMonitoringMessageExtenderByTimeStamp extender(L"Stamp", true);
        std::string text = extender.Extend(Json::Value(Json::objectValue))["Stamp"].asString();
        text.resize(text.size() - 3);  // "UTC"
        return boost::posix_time::from_iso_extended_string(text);
    }

    boost::posix_time::time_duration Age() {
        return dynamic_cast<flhttp::HttpRequestImpl&>(*m_request).GetAge();
    }

    std::shared_ptr<flhttp::IHttpClient> m_client;
    std::shared_ptr<flhttp::IHttpRequest> m_request;
};

TEST_F(OneClockTest, AdvanceMovesEveryNowAlike) {
    const uint64_t monotonicMs = GetMonotonicTimeMs();
    const uint64_t absolute = flplatform::MonotonicClock::AbsoluteTime();
    const uint64_t timeOfDay = GetTimeOfDayMicros();
    const boost::posix_time::ptime stamp = Stamp();
    const boost::posix_time::time_duration age = Age();
    EXPECT_EQ(stamp, Time().UtcNow());
    EXPECT_EQ(age, boost::posix_time::time_duration(0, 0, 0));

    Time().Advance(1500ms);
    EXPECT_EQ(GetMonotonicTimeMs() - monotonicMs, 1500u);
    EXPECT_EQ(flplatform::MonotonicClock::AbsoluteTime() - absolute, 1'500'000'000u);
    EXPECT_EQ(GetTimeOfDayMicros() - timeOfDay, 1'500'000u);
    EXPECT_EQ(Stamp() - stamp, boost::posix_time::milliseconds(1500));
    EXPECT_EQ(Age() - age, boost::posix_time::milliseconds(1500));
}

TEST_F(OneClockTest, SettingTheWallClockMovesOnlyTheWallTime) {
    const flhelper::MicroTimer timer;
    const uint64_t monotonicMs = GetMonotonicTimeMs();
    const uint64_t timeOfDay = GetTimeOfDayMicros();
    const boost::posix_time::ptime stamp = Stamp();
    const boost::posix_time::time_duration age = Age();

    Time().SetWallClock(Time().UtcNow() + boost::posix_time::hours(1));
    EXPECT_EQ(GetTimeOfDayMicros() - timeOfDay, 3'600'000'000u);
    EXPECT_EQ(Stamp() - stamp, boost::posix_time::hours(1));  // the stamp is wall time
    EXPECT_EQ(GetMonotonicTimeMs(), monotonicMs);
    EXPECT_EQ(Age(), age);
    // The stopwatch sees its two clocks disagree.
    const flhelper::MicroTimerElapsed elapsed = timer.ElapsedText();
    EXPECT_FALSE(elapsed.valid);
    EXPECT_EQ(elapsed.elapsedMicros, 0);
}

}  // namespace
