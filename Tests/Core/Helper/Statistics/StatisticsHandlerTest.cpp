#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/Statistics/ProcessStartTime.h"
#include "Core/Helper/Statistics/ProtobufUtils.h"
#include "Core/Helper/Statistics/StatisticsEventRegistry.h"
#include "Core/Helper/Statistics/StatisticsHandler.h"
#include "SampleStatistics.pb.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flhelper::StatisticsEvent;
using flhelper::StatisticsTags;
namespace StatisticsHandler = flhelper::StatisticsHandler;
namespace Statistics = flhelper::Statistics;

class RecordingWriter : public flhelper::IStatisticsWriter {
public:
    struct Written {
        StatisticsTags tags;
        flstd::ByteArrayWrapper payload;
    };

    void WriteEvent(const StatisticsTags& tags, const flstd::ByteArrayWrapper& payload) override {
        written.push_back({tags, payload});
    }
    void Flush() override {}

    std::vector<Written> written;
};

class SwitchableConfiguration : public flhelper::IStatisticsConfiguration {
public:
    bool IsEventEnabled(const StatisticsEvent& event) override {
        asked.push_back(event.GetIndex());
        return enabled;
    }

    bool enabled = true;
    std::vector<uint64_t> asked;
};

class StatisticsHandlerTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        CoreRuntime::SetUp();
        flhelper::StatisticsEventRegistry::ResetForTests();
        StatisticsHandler::ResetForTests();
        // Serialise through the library, counting every attempt.
        Statistics::SetSerializerForTests(
            [this](const google::protobuf::MessageLite& m, uint8_t* buffer, int size) {
                ++m_serialisations;
                return m_failSerialisation ? false : m.SerializeToArray(buffer, size);
            });
        m_message.set_name("join");
        m_message.set_count(3);
        m_message.add_labels("a");
    }

    void TearDown() override {
        Statistics::SetSerializerForTests({});
        StatisticsHandler::ResetForTests();
        flhelper::StatisticsEventRegistry::ResetForTests();
        CoreRuntime::TearDown();
    }

    std::shared_ptr<RecordingWriter> m_writer = std::make_shared<RecordingWriter>();
    std::shared_ptr<SwitchableConfiguration> m_configuration = std::make_shared<SwitchableConfiguration>();
    fltest::statistics::SampleEvent m_message;
    int m_serialisations = 0;
    bool m_failSerialisation = false;
};

TEST_F(StatisticsHandlerTest, TheWriterGetsTheCodesAndTheSerialisedMessage) {
    const Statistics::Guard guard = StatisticsHandler::Set(m_writer, m_configuration);
    const StatisticsEvent event("FL", "NET", "SESS", "STAT");
    flhelper::SendStatisticsEvent(event, m_message);

    ASSERT_EQ(m_writer->written.size(), 1u);
    EXPECT_EQ(m_writer->written[0].tags, event.GetTags());
    const flstd::ByteArrayWrapper& payload = m_writer->written[0].payload;
    fltest::statistics::SampleEvent parsed;
    ASSERT_TRUE(parsed.ParseFromArray(payload.GetData(), static_cast<int>(payload.GetLength())));
    EXPECT_EQ(parsed.name(), "join");
    EXPECT_EQ(parsed.count(), 3);
    ASSERT_EQ(parsed.labels_size(), 1);
    EXPECT_EQ(m_configuration->asked, std::vector<uint64_t>{event.GetIndex()});
}

TEST_F(StatisticsHandlerTest, ExtraTagsAreAddedOnlyUnderKeysTheEventDoesNotHave) {
    const Statistics::Guard guard = StatisticsHandler::Set(m_writer, m_configuration);
    StatisticsHandler::Register([] { return StatisticsTags{{"N", "XX"}, {"P", "G"}, {"T", "1700000000"}}; });
    flhelper::SendStatisticsEvent(StatisticsEvent("FL", "NET", "SESS", "STAT"), m_message);

    ASSERT_EQ(m_writer->written.size(), 1u);
    EXPECT_EQ(m_writer->written[0].tags,
              (StatisticsTags{
                  {"N", "FL"}, {"L", "NET"}, {"G", "SESS"}, {"E", "STAT"}, {"P", "G"}, {"T", "1700000000"}}));

    StatisticsHandler::Unregister();
    flhelper::SendStatisticsEvent(StatisticsEvent("FL", "NET", "SESS", "STAT"), m_message);
    ASSERT_EQ(m_writer->written.size(), 2u);
    EXPECT_EQ(m_writer->written[1].tags.size(), 4u);
}

TEST_F(StatisticsHandlerTest, NothingIsSerialisedOrSentWithoutAWriterOrAConfiguration) {
    const StatisticsEvent event("FL", "NET", "SESS", "STAT");
    flhelper::SendStatisticsEvent(event, m_message);

    Statistics::Guard withoutConfiguration = StatisticsHandler::Set(m_writer, nullptr);
    flhelper::SendStatisticsEvent(event, m_message);

    // The hand-over holds the writer weakly: once its guard lets go, the writer is gone.
    auto writer = std::make_shared<RecordingWriter>();
    const std::weak_ptr<RecordingWriter> weakWriter = writer;
    Statistics::Guard guard = StatisticsHandler::Set(writer, m_configuration);
    writer.reset();
    StatisticsHandler::Unregister(guard);
    EXPECT_TRUE(weakWriter.expired());
    EXPECT_FALSE(guard.weakWriter.lock());
    flhelper::SendStatisticsEvent(event, m_message);

    EXPECT_EQ(m_serialisations, 0);
    EXPECT_TRUE(m_writer->written.empty());
    EXPECT_TRUE(m_configuration->asked.empty());
}

TEST_F(StatisticsHandlerTest, ADecliningConfigurationStopsTheEventBeforeSerialisation) {
    const Statistics::Guard guard = StatisticsHandler::Set(m_writer, m_configuration);
    m_configuration->enabled = false;
    flhelper::SendStatisticsEvent(StatisticsEvent("FL", "NET", "SESS", "STAT"), m_message);
    EXPECT_EQ(m_configuration->asked.size(), 1u);
    EXPECT_EQ(m_serialisations, 0);
    EXPECT_TRUE(m_writer->written.empty());
}

TEST_F(StatisticsHandlerTest, AMessageThatCannotBeSerialisedIsLoggedAndNotSent) {
    fltest::LogCapture log;
    const Statistics::Guard guard = StatisticsHandler::Set(m_writer, m_configuration);
    m_failSerialisation = true;
    flhelper::SendStatisticsEvent(StatisticsEvent("FL", "NET", "SESS", "STAT"), m_message);
    EXPECT_EQ(m_serialisations, 1);
    EXPECT_TRUE(m_writer->written.empty());
    const std::wstring line =
        L"Statistics::ConvertToByteArray(): Could not convert protobuf to bytearray size:" +
        std::to_wstring(m_message.ByteSizeLong());
    EXPECT_TRUE(log.Contains(LogLevelCritical, line));

    // ConvertToByteArray itself gives the empty array.
    EXPECT_TRUE(Statistics::ConvertToByteArray(m_message).IsEmpty());
}

TEST_F(StatisticsHandlerTest, AMessageWithNothingSetIsSentWithAnEmptyPayload) {
    const Statistics::Guard guard = StatisticsHandler::Set(m_writer, m_configuration);
    flhelper::SendStatisticsEvent(StatisticsEvent("FL", "NET", "SESS", "STAT"),
                                  fltest::statistics::SampleEvent());
    ASSERT_EQ(m_writer->written.size(), 1u);
    EXPECT_TRUE(m_writer->written[0].payload.IsEmpty());
}

TEST_F(StatisticsHandlerTest, ConvertToByteArrayHoldsTheWireForm) {
    Statistics::SetSerializerForTests({});
    const flstd::ByteArrayWrapper bytes = Statistics::ConvertToByteArray(m_message);
    const std::string expected = m_message.SerializeAsString();
    ASSERT_EQ(bytes.GetLength(), expected.size());
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetLength()), expected);
}

TEST_F(StatisticsHandlerTest, TheVersionCheckAcceptsTheInstalledLibraryAndShutdownRunsOnce) {
    Statistics::VerifyProtobufVersion();
    // Shutting the library down ends every message of the process, so it runs in a child; the child starts
    // afresh rather than as a fork of this process and its worker threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            Statistics::Shutdown();
            Statistics::Shutdown();
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(StatisticsHandlerTest, TheProcessStartTimeIsTheMonotonicClockInSeconds) {
    const uint32_t before = GetMonotonicTimeSeconds();
    SetProcessStartTime();
    const uint32_t after = GetMonotonicTimeSeconds();
    EXPECT_GE(GetProcessStartTime(), before);
    EXPECT_LE(GetProcessStartTime(), after);
}

}  // namespace
