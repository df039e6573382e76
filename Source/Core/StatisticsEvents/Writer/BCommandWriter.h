#pragma once

#include <atomic>
#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <boost/system/error_code.hpp>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "Core/Helper/AsyncWrapper/IRecurringTimer.h"
#include "Core/Helper/AsyncWrapper/IRecurringTimerFactory.h"
#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Statistics/IStatisticsWriter.h"
#include "Core/Helper/Statistics/StatisticsEvent.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Std/nn.h"
#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/Settings/Interface/ISettings.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flclientstatistics {

// The process's statistics writer: wraps each event into a command, keeps the commands in a bounded
// in-memory queue and sends them in batches of at most ten to the statistics provider over the secure
// channel, every send interval and whenever the queue grows past ten.
//
// Wire forms (all commands of class 35):
// - event command, type 2: parameter 1 the serialised header, parameter 2 the serialised message;
// - batch command, type 1: parameter 0 the event commands' wire forms as a list (per element a u32
//   little-endian length and the bytes).
//
// Batches go out only while "Is_Logged_In" is true, one at a time (the in-flight flag). A failed batch is
// put back behind newer events for the error values 1 and 2 while at most three batches were sent since
// the last success; otherwise it is dropped. The writer relies on the secure channel calling every
// completion exactly once: a completion that never comes stops all further sends of this writer.
//
// The send timer is created stopped; the first event that reaches any writer of the process starts its
// writer's timer, once per process. Destroying the writer stops the timer and sends one last batch without
// waiting for its completion; whatever else is queued is lost.
//
// Any thread may call. The queue lock and the attempt lock are never held while sending.
class BCommandWriter : public flhelper::IStatisticsWriter,
                       public std::enable_shared_from_this<BCommandWriter> {
public:
    static constexpr uint8_t CommandClass = 35;
    static constexpr uint8_t BatchCommandType = 1;
    static constexpr uint8_t EventCommandType = 2;
    static constexpr uint8_t ParamBatchEvents = 0;
    static constexpr uint8_t ParamEventHeader = 1;
    static constexpr uint8_t ParamEventPayload = 2;

    // An event is discarded when the queue already holds more than this many events.
    static constexpr std::size_t DiscardAbove = 1000;
    // The most events in one batch; a queue that held this many before an event came sends at once.
    static constexpr std::size_t BatchSize = 10;
    // A failed batch is put back only while the attempt counter is at most this.
    static constexpr uint32_t MaxRetriedAttempts = 3;

    static boost::posix_time::time_duration SendInterval() { return boost::posix_time::seconds(20); }
    static boost::posix_time::time_duration DebugSendInterval() { return boost::posix_time::seconds(5); }

    // A new writer whose send timer runs on the process-wide I/O service. Debug mode ("ClientStatisticsDebug"
    // non-empty and "UseTestMasterKeys" true) sends every 5 seconds instead of 20. Null arguments throw
    // std::logic_error.
    static std::shared_ptr<flhelper::IStatisticsWriter> Factory(
        const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
        const std::shared_ptr<flsettings::ISettings>& settings);
    // The same with the send timer made by the given factory.
    static std::shared_ptr<flhelper::IStatisticsWriter> Factory(
        const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
        const std::shared_ptr<flsettings::ISettings>& settings,
        flasyncwrapper::IRecurringTimerFactory& timerFactory);

    ~BCommandWriter() override;

    BCommandWriter(const BCommandWriter&) = delete;
    BCommandWriter& operator=(const BCommandWriter&) = delete;

    // Queues the event as an event command (the payload's buffer is shared, not copied).
    void WriteEvent(const flhelper::StatisticsTags& tags, const flstd::ByteArrayWrapper& payload) override;
    // Sends one batch now (when logged in and none is in flight).
    void Flush() override;

    // The header's entries in ascending key order, each a u32 little-endian entry length (8 + key and
    // value lengths), then the key and the value each as a u32 little-endian length and the bytes.
    static flstd::ByteArrayWrapper SerializeHeader(const flhelper::StatisticsTags& tags);

    // Tests only: lets the next queued event start its writer's timer again, as in a fresh process.
    static void ResetTimerStartedForTests();

private:
    using EventCommands = std::vector<std::shared_ptr<flhelper::BCommand>>;

    BCommandWriter(flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> secureNetwork,
                   flstd::nn<std::shared_ptr<flsettings::ISettings>> settings);

    void PutToQueue(std::shared_ptr<flhelper::BCommand> command);
    // Sends the oldest events as one batch; final (only from the destructor) sends without completion.
    void SendQueue(bool final);
    void OnSendCompleted(const boost::system::error_code& error, EventCommands batch);

    const flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> m_secureNetwork;
    const flstd::nn<std::shared_ptr<flsettings::ISettings>> m_settings;

    flplatform::AnnotatedMutex m_queueMutex{"BCommandWriter queue"};
    // Oldest first.
    EventCommands m_queue FL_GUARDED_BY(m_queueMutex);

    // Set once by Factory, before the writer is shared with anyone.
    std::shared_ptr<flasyncwrapper::IRecurringTimer> m_timer;

    // Set while one batch is on its way.
    std::atomic<bool> m_inFlight{false};

    flplatform::AnnotatedMutex m_attemptMutex{"BCommandWriter attempts"};
    // Batches sent since the last successful send.
    uint32_t m_attempts FL_GUARDED_BY(m_attemptMutex) = 0;
};

}  // namespace flclientstatistics
