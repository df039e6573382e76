#include <gtest/gtest.h>

#include <boost/date_time/posix_time/posix_time.hpp>
#include <memory>

#include "Core/Http/Trace/GetEnabledTraceSink.h"
#include "Core/Http/Trace/ITraceData.h"
#include "Core/Http/Trace/ITraceSink.h"

namespace {

class FixedSink : public fltracing::ITraceSink {
public:
    explicit FixedSink(bool enabled) : m_enabled(enabled) {}
    bool IsEnabled() const override { return m_enabled; }

private:
    bool m_enabled;
};

class SampleRecord : public fltracing::ITraceData {
public:
    using ITraceData::ITraceData;
    int64_t GetValue() const override { return 0; }
    void WriteToLog() const override {}
};

TEST(HttpTraceSinkTest, OnlyAnEnabledConsumerIsHandedOut) {
    EXPECT_EQ(fltracing::GetEnabledTraceSink(nullptr), nullptr);

    const std::shared_ptr<fltracing::ITraceSink> disabled = std::make_shared<FixedSink>(false);
    EXPECT_EQ(fltracing::GetEnabledTraceSink(disabled), nullptr);

    const std::shared_ptr<fltracing::ITraceSink> enabled = std::make_shared<FixedSink>(true);
    EXPECT_EQ(fltracing::GetEnabledTraceSink(enabled), enabled);
}

TEST(HttpTraceDataTest, KeepsKindAndTimeStamp) {
    const boost::posix_time::ptime stamp = boost::posix_time::ptime(
        boost::gregorian::date(2024, 3, 1), boost::posix_time::microseconds(123456789));
    const SampleRecord record(11, stamp);
    EXPECT_EQ(record.GetKind(), 11);
    EXPECT_EQ(record.GetTimeStamp(), stamp);
    EXPECT_EQ(record.GetTimeStamp().time_of_day().fractional_seconds(), 456789);
}

}  // namespace
