#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "Core/Helper/AsyncWrapper/IRecurringTimer.h"
#include "Core/Helper/AsyncWrapper/IRecurringTimerFactory.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/SecureNetwork/Interface/FakeSecureNetwork.h"
#include "Core/Settings/MockSettings.h"
#include "Core/StatisticsEvents/Writer/BCommandWriter.h"
#include "Support/CoreRuntime.h"
#include "Support/LogCapture.h"

namespace {

using flclientstatistics::BCommandWriter;
using fltest::FakeSecureNetwork;
using ::testing::_;
using ::testing::NiceMock;
using Batch = std::vector<std::string>;

// A timer that never runs by itself: the test fires its tick by hand. Like the real one it ticks only
// after Start and never after Stop.
class ManualTimer : public flasyncwrapper::IRecurringTimer {
public:
    ManualTimer(Call tick, boost::posix_time::time_duration interval)
        : m_tick(tick), m_originalTick(std::move(tick)), m_interval(interval) {}

    void Start() override { ++starts; }
    void Stop() override {
        stopped = true;
        m_tick = nullptr;
    }
    void Pause() override {}
    void SetInterval(const boost::posix_time::time_duration& interval) override { m_interval = interval; }
    boost::posix_time::time_duration GetInterval() override { return m_interval; }
    void SetStopHandler(Call) override {}

    void Fire() {
        if (starts > 0 && !stopped && m_tick) {
            const auto tick = m_tick;
            tick();
        }
    }
    // The tick as it was handed over, callable also after Stop (a tick racing with the writer's end).
    void FireOriginalTick() const { m_originalTick(); }

    int starts = 0;
    bool stopped = false;

private:
    Call m_tick;
    Call m_originalTick;
    boost::posix_time::time_duration m_interval;
};

class ManualTimerFactory : public flasyncwrapper::IRecurringTimerFactory {
public:
    struct Made {
        std::shared_ptr<ManualTimer> timer;
        boost::posix_time::time_duration interval;
        bool startNow = false;
        bool repeat = false;
        bool fixedRate = false;
    };

    flasyncwrapper::SharedRecurringTimer CreateRecurringTimer(
        flasyncwrapper::IRecurringTimer::Call tick, const boost::posix_time::time_duration& interval,
        bool startNow, bool repeat, bool fixedRate) override {
        auto timer = std::make_shared<ManualTimer>(std::move(tick), interval);
        made.push_back({timer, interval, startNow, repeat, fixedRate});
        return flasyncwrapper::SharedRecurringTimer(timer);
    }

    std::vector<Made> made;
};

// The events of a batch as the provider reads them.
std::vector<flhelper::BCommand> EventsOf(const flhelper::BCommand& batch) {
    EXPECT_EQ(batch.GetCommandType(), 1);
    EXPECT_EQ(batch.GetCommandClass(), 35);
    std::vector<flhelper::BCommand> events;
    for (const auto& element : batch.GetParamVectorOfByteArray(0).second) {
        flhelper::BCommand event;
        EXPECT_TRUE(event.TryDeserializeByteArray(element));
        events.push_back(event);
    }
    return events;
}

std::string PayloadText(const flhelper::BCommand& event) {
    const auto bytes = event.GetParamAsBuffer(2);
    return std::string(bytes.begin(), bytes.end());
}

flstd::ByteArrayWrapper Bytes(const std::string& text) {
    return flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(text.data()), text.size());
}

std::vector<uint8_t> BytesOf(const flstd::ByteArrayWrapper& bytes) {
    return std::vector<uint8_t>(bytes.GetData(), bytes.GetData() + bytes.GetLength());
}

class StatisticsWriterTest : public fltest::CoreRuntime {
protected:
    void SetUp() override {
        fltest::CoreRuntime::SetUp();
        BCommandWriter::ResetTimerStartedForTests();
        m_log = std::make_unique<fltest::LogCapture>();
        ON_CALL(*m_settings, GetBool(_)).WillByDefault([this](const std::wstring& name) {
            if (name == L"Is_Logged_In") return m_loggedIn.load();
            if (name == L"UseTestMasterKeys") return m_useTestMasterKeys.load();
            return false;
        });
        ON_CALL(*m_settings, GetString(_)).WillByDefault([this](const std::wstring& name) {
            return name == L"ClientStatisticsDebug" ? m_statisticsDebug : std::wstring();
        });
    }
    void TearDown() override {
        m_writer.reset();
        BCommandWriter::ResetTimerStartedForTests();
        m_log.reset();
        fltest::CoreRuntime::TearDown();
    }

    std::shared_ptr<flhelper::IStatisticsWriter> MakeWriter() {
        return BCommandWriter::Factory(m_network, m_settings, m_timers);
    }
    void UseWriter() { m_writer = MakeWriter(); }
    ManualTimer& Timer(std::size_t index = 0) { return *m_timers.made.at(index).timer; }

    // Each event is named by its payload text.
    void Write(const std::string& name) { m_writer->WriteEvent({{"E", "e"}}, Bytes(name)); }
    void WriteNumbered(int first, int last) {
        for (int i = first; i <= last; ++i) Write(std::to_string(i));
    }

    // The payload texts of every batch sent so far, in sending order.
    std::vector<Batch> SentBatches() const {
        std::vector<Batch> batches;
        for (const auto& sent : m_network->SentCommands()) {
            EXPECT_EQ(sent.targetId, 28u);
            Batch batch;
            for (const auto& event : EventsOf(sent.command)) batch.push_back(PayloadText(event));
            batches.push_back(batch);
        }
        return batches;
    }

    static Batch Numbered(int first, int last) {
        Batch batch;
        for (int i = first; i <= last; ++i) batch.push_back(std::to_string(i));
        return batch;
    }

    std::atomic<bool> m_loggedIn{true};
    std::atomic<bool> m_useTestMasterKeys{false};
    std::wstring m_statisticsDebug;
    std::shared_ptr<NiceMock<fltest::MockSettings>> m_settings =
        std::make_shared<NiceMock<fltest::MockSettings>>();
    std::shared_ptr<FakeSecureNetwork> m_network = std::make_shared<FakeSecureNetwork>();
    ManualTimerFactory m_timers;
    std::shared_ptr<flhelper::IStatisticsWriter> m_writer;
    std::unique_ptr<fltest::LogCapture> m_log;
};

TEST_F(StatisticsWriterTest, OneEventTravelsAsABatchOfOneToTheStatisticsProvider) {
    UseWriter();
    const std::string payload =
        "\x08\x01\x12\x03"
        "abc";
    m_writer->WriteEvent({{"P", "G"}, {"N", "FL"}, {"L", "CB"}, {"G", "FL"}, {"E", "MGMR"}}, Bytes(payload));
    EXPECT_EQ(m_network->SentCount(), 0u);
    m_writer->Flush();

    const auto sent = m_network->SentCommands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].targetId, 28u);
    EXPECT_TRUE(sent[0].hadCompletion);
    const auto& batch = sent[0].command;
    EXPECT_EQ(batch.GetCommandType(), 1);
    EXPECT_EQ(batch.GetParamIds(), (std::vector<uint8_t>{0, 254}));
    EXPECT_EQ(batch.GetParamUInt8(254).second, 35);
    const auto elements = batch.GetParamVectorOfByteArray(0);
    ASSERT_EQ(elements.second.size(), 1u);

    flhelper::BCommand event;
    ASSERT_TRUE(event.TryDeserializeByteArray(elements.second[0]));
    EXPECT_EQ(event.GetCommandType(), 2);
    EXPECT_EQ(event.GetParamIds(), (std::vector<uint8_t>{1, 2, 254}));
    EXPECT_EQ(event.GetParamUInt8(254).second, 35);
    EXPECT_EQ(PayloadText(event), payload);

    // Entries in ascending key order: E, G, L, N, P; each entry length, key length, key, value length, value.
    const std::vector<uint8_t> header = event.GetParamAsBuffer(1);
    const std::vector<uint8_t> expected = {
        0x0D, 0, 0, 0, 1, 0, 0, 0, 'E',  4, 0, 0, 0, 'M',  'G',  'M', 'R',  //
        0x0B, 0, 0, 0, 1, 0, 0, 0, 'G',  2, 0, 0, 0, 'F',  'L',             //
        0x0B, 0, 0, 0, 1, 0, 0, 0, 'L',  2, 0, 0, 0, 'C',  'B',             //
        0x0B, 0, 0, 0, 1, 0, 0, 0, 0x4E, 2, 0, 0, 0, 0x46, 0x4C,            //
        0x0A, 0, 0, 0, 1, 0, 0, 0, 'P',  1, 0, 0, 0, 'G',                   //
    };
    EXPECT_EQ(header, expected);

    EXPECT_TRUE(m_log->Contains(70, L"Send Statistic to provider"));
}

TEST_F(StatisticsWriterTest, HeaderSerialisation) {
    struct Case {
        flhelper::StatisticsTags tags;
        std::vector<uint8_t> bytes;
    };
    const std::vector<Case> cases = {
        {{}, {}},
        {{{"N", "FL"}}, {0x0B, 0, 0, 0, 1, 0, 0, 0, 0x4E, 2, 0, 0, 0, 0x46, 0x4C}},
        // An empty value keeps its length field.
        {{{"__D", ""}}, {0x0B, 0, 0, 0, 3, 0, 0, 0, '_', '_', 'D', 0, 0, 0, 0}},
        // Bytewise order: upper case before lower case and before "__" keys.
        {{{"a", "1"}, {"T", "2"}, {"_", "3"}}, {0x0A, 0, 0, 0, 1, 0, 0, 0, 'T', 1, 0, 0, 0, '2',  //
                                                0x0A, 0, 0, 0, 1, 0, 0, 0, '_', 1, 0, 0, 0, '3',  //
                                                0x0A, 0, 0, 0, 1, 0, 0, 0, 'a', 1, 0, 0, 0, '1'}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BytesOf(BCommandWriter::SerializeHeader(c.tags)), c.bytes);
    }
}

TEST_F(StatisticsWriterTest, QueueHoldsAtMost1001EventsWhileNotLoggedIn) {
    m_loggedIn = false;
    UseWriter();
    m_network->SetDefaultResult(FakeSecureNetwork::Never);
    WriteNumbered(1, 1001);
    EXPECT_FALSE(m_log->Contains(L"Discard event"));
    Write("1002");
    EXPECT_TRUE(m_log->Contains(300, L"BCommandWriter::PutToQueue(): Discard event, queue too full"));
    EXPECT_EQ(m_log->Count(L"Discard event"), 1u);

    Timer().Fire();
    EXPECT_EQ(m_network->SentCount(), 0u) << "nothing leaves while not logged in";

    m_loggedIn = true;
    Timer().Fire();
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{Numbered(1, 10)}));

    // Everything but the discarded event leaves, in order, once the provider answers.
    m_network->SetDefaultResult(0);
    ASSERT_TRUE(m_network->CompleteHeld(0));
    const auto batches = SentBatches();
    Batch all;
    for (const auto& batch : batches) {
        EXPECT_LE(batch.size(), 10u);
        all.insert(all.end(), batch.begin(), batch.end());
    }
    EXPECT_EQ(all, Numbered(1, 1001));
}

TEST_F(StatisticsWriterTest, ADiscardedEventStillTriggersASend) {
    m_loggedIn = false;
    UseWriter();
    m_network->SetDefaultResult(FakeSecureNetwork::Never);
    WriteNumbered(1, 1001);
    m_loggedIn = true;
    Write("1002");
    EXPECT_TRUE(m_log->Contains(300, L"BCommandWriter::PutToQueue(): Discard event, queue too full"));
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{Numbered(1, 10)}));
}

TEST_F(StatisticsWriterTest, TheEleventhQueuedEventSendsABatchOfTen) {
    UseWriter();
    m_network->SetDefaultResult(FakeSecureNetwork::Never);
    WriteNumbered(1, 9);
    EXPECT_EQ(m_network->SentCount(), 0u);
    Write("10");
    EXPECT_EQ(m_network->SentCount(), 0u) << "the queue held 9 before the 10th came";
    Write("11");
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{Numbered(1, 10)}));

    // One event is left: it is the next batch, alone.
    ASSERT_TRUE(m_network->CompleteHeld(0));
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{Numbered(1, 10), {"11"}}));
}

// Each script step is "+name" (queue an event), "tick" (the send timer fires) or "done<code>" (the oldest
// held send completes with that code). The channel answers the sends with `results` in order, then holds
// them (never completes by itself).
struct CompletionCase {
    const char* name;
    std::vector<std::optional<int>> results;
    std::vector<std::string> script;
    std::vector<Batch> batches;
    // Codes that must be logged as send errors.
    std::vector<int> loggedErrors;
};

TEST_F(StatisticsWriterTest, CompletionsDecideWhatHappensToABatch) {
    const auto never = FakeSecureNetwork::Never;
    const std::vector<std::string> failLater = {"+a", "+b", "tick", "+c", "+d", "done?", "tick"};
    const auto failingWith = [&failLater](int code) {
        auto script = failLater;
        script[5] = "done" + std::to_string(code);
        return script;
    };
    std::vector<std::string> fifteen;
    for (int i = 1; i <= 15; ++i) fifteen.push_back("+" + std::to_string(i));
    fifteen.push_back("done0");

    const std::vector<CompletionCase> cases = {
        {"error 1 puts the batch back behind newer events",
         {},
         failingWith(1),
         {{"a", "b"}, {"c", "d", "a", "b"}},
         {1}},
        {"error 2 puts the batch back behind newer events",
         {},
         failingWith(2),
         {{"a", "b"}, {"c", "d", "a", "b"}},
         {2}},
        {"error 3 drops the batch", {}, failingWith(3), {{"a", "b"}, {"c", "d"}}, {3}},
        {"error 13 drops the batch", {}, failingWith(13), {{"a", "b"}, {"c", "d"}}, {13}},
        {"the fourth failure in a row drops the batch",
         {2, 2, 2, 2},
         {"+a", "tick", "tick", "tick", "tick", "tick", "+b", "tick"},
         {{"a"}, {"a"}, {"a"}, {"a"}, {"b"}},
         {2}},
        {"a success resets the count of failures",
         {2, 2, 2, 0, 2},
         {"+a", "tick", "tick", "tick", "tick", "+b", "tick", "tick"},
         {{"a"}, {"a"}, {"a"}, {"a"}, {"b"}, {"b"}},
         {2}},
        {"a success sends what is still queued at once",
         {},
         fifteen,
         {Numbered(1, 10), Numbered(11, 15)},
         {}},
        {"a completion that never comes stops the writer",
         {},
         {"+a", "tick", "+b", "tick", "+c", "tick"},
         {{"a"}},
         {}},
    };

    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        m_network = std::make_shared<FakeSecureNetwork>();
        m_network->SetDefaultResult(never);
        for (const auto& result : c.results) m_network->QueueResults({result});
        m_timers.made.clear();
        BCommandWriter::ResetTimerStartedForTests();
        UseWriter();
        m_log->Clear();

        for (const auto& step : c.script) {
            if (step == "tick") {
                Timer().Fire();
            } else if (step.rfind("done", 0) == 0) {
                EXPECT_TRUE(m_network->CompleteHeld(std::stoi(step.substr(4))));
            } else {
                Write(step.substr(1));
            }
        }
        EXPECT_EQ(SentBatches(), c.batches);
        for (const int code : c.loggedErrors) {
            EXPECT_TRUE(m_log->Contains(
                300, L"BCommandWriter::SendQueue(): Error: SecureNetwork:" + std::to_wstring(code)));
        }
        if (c.loggedErrors.empty()) {
            EXPECT_FALSE(m_log->Contains(L"BCommandWriter::SendQueue(): Error"));
        }
        m_writer.reset();
    }
}

TEST_F(StatisticsWriterTest, FailuresAreCountedPerSendNotPerBatch) {
    // Three sends in a row fail with error 2 and go back. The fourth send fails too: its batch is dropped,
    // also the event that had not been tried before.
    UseWriter();
    m_network->QueueResults({2, 2, 2, 2});
    m_network->SetDefaultResult(FakeSecureNetwork::Never);
    Write("a");
    Timer().Fire();
    Timer().Fire();
    Timer().Fire();
    Write("b");
    Timer().Fire();
    Timer().Fire();
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{{"a"}, {"a"}, {"a"}, {"a", "b"}}));
}

struct IntervalCase {
    std::wstring statisticsDebug;
    bool useTestMasterKeys;
    long seconds;
    bool logged;
};

TEST_F(StatisticsWriterTest, SendIntervalIsFiveSecondsOnlyInDebugMode) {
    const std::vector<IntervalCase> cases = {
        {L"1", true, 5, true},
        {L"1", false, 20, false},
        {L"", true, 20, false},
        {L"", false, 20, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.statisticsDebug.size() << " " << c.useTestMasterKeys);
        m_statisticsDebug = c.statisticsDebug;
        m_useTestMasterKeys = c.useTestMasterKeys;
        m_log->Clear();
        m_timers.made.clear();
        const auto writer = MakeWriter();
        ASSERT_EQ(m_timers.made.size(), 1u);
        const auto& made = m_timers.made[0];
        EXPECT_EQ(made.interval, boost::posix_time::seconds(c.seconds));
        EXPECT_FALSE(made.startNow);
        EXPECT_TRUE(made.repeat);
        EXPECT_FALSE(made.fixedRate);
        EXPECT_EQ(made.timer->starts, 0);
        EXPECT_EQ(m_log->Contains(100, L"BCommandWriter::Factory - setup debug interval"), c.logged);
    }
}

TEST_F(StatisticsWriterTest, TheFirstQueuedEventOfTheProcessStartsItsWritersTimerOnce) {
    const auto first = MakeWriter();
    const auto second = MakeWriter();
    ASSERT_EQ(m_timers.made.size(), 2u);
    EXPECT_EQ(Timer(0).starts, 0);
    EXPECT_EQ(Timer(1).starts, 0);

    second->WriteEvent({{"E", "e"}}, Bytes("x"));
    second->WriteEvent({{"E", "e"}}, Bytes("y"));
    first->WriteEvent({{"E", "e"}}, Bytes("z"));
    EXPECT_EQ(Timer(0).starts, 0);
    EXPECT_EQ(Timer(1).starts, 1);

    // A writer made later does not start a timer either.
    const auto third = MakeWriter();
    third->WriteEvent({{"E", "e"}}, Bytes("w"));
    EXPECT_EQ(Timer(2).starts, 0);
}

TEST_F(StatisticsWriterTest, DestroyingTheWriterSendsOneLastBatchWithoutCompletion) {
    m_loggedIn = false;
    UseWriter();
    WriteNumbered(1, 25);
    m_loggedIn = true;
    ManualTimer& timer = Timer();
    m_writer.reset();

    EXPECT_TRUE(timer.stopped);
    const auto sent = m_network->SentCommands();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_FALSE(sent[0].hadCompletion);
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{Numbered(1, 10)}));
}

TEST_F(StatisticsWriterTest, DestroyingTheWriterWhileABatchIsInFlightSendsNothing) {
    UseWriter();
    m_network->SetDefaultResult(FakeSecureNetwork::Never);
    WriteNumbered(1, 25);
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{Numbered(1, 10)}));
    const auto timer = m_timers.made[0].timer;
    m_writer.reset();
    EXPECT_EQ(m_network->SentCount(), 1u);

    // The late completion and a late tick find the writer gone and do nothing.
    EXPECT_TRUE(m_network->CompleteHeld(0));
    timer->FireOriginalTick();
    EXPECT_EQ(m_network->SentCount(), 1u);
}

TEST_F(StatisticsWriterTest, DestroyingTheWriterWhileNotLoggedInSendsNothing) {
    m_loggedIn = false;
    UseWriter();
    WriteNumbered(1, 5);
    m_writer.reset();
    EXPECT_EQ(m_network->SentCount(), 0u);
}

TEST_F(StatisticsWriterTest, WriterWithTheProcessTimerSendsAndStopsItsTimer) {
    // The timer of the process-wide I/O service: started by the first event, stopped with the writer.
    m_writer = BCommandWriter::Factory(m_network, m_settings);
    Write("a");
    m_writer->Flush();
    EXPECT_EQ(SentBatches(), (std::vector<Batch>{{"a"}}));
    m_writer.reset();
    EXPECT_EQ(m_network->SentCount(), 1u);
}

TEST_F(StatisticsWriterTest, FactoryRefusesMissingChannelOrSettings) {
    EXPECT_THROW(BCommandWriter::Factory(nullptr, m_settings, m_timers), std::logic_error);
    EXPECT_THROW(BCommandWriter::Factory(m_network, nullptr, m_timers), std::logic_error);
    EXPECT_TRUE(m_timers.made.empty());
}

TEST_F(StatisticsWriterTest, EventsFromManyThreadsEachLeaveOnce) {
    UseWriter();
    constexpr int threads = 4;
    constexpr int perThread = 100;
    std::vector<std::thread> writers;
    for (int t = 0; t < threads; ++t) {
        writers.emplace_back([this, t] { WriteNumbered(t * perThread + 1, (t + 1) * perThread); });
    }
    for (auto& thread : writers) thread.join();
    m_writer->Flush();

    std::vector<int> seen;
    for (const auto& batch : SentBatches()) {
        EXPECT_LE(batch.size(), 10u);
        for (const auto& name : batch) seen.push_back(std::stoi(name));
    }
    std::sort(seen.begin(), seen.end());
    std::vector<int> expected;
    for (int i = 1; i <= threads * perThread; ++i) expected.push_back(i);
    EXPECT_EQ(seen, expected);
}

}  // namespace
