#include "Core/StatisticsEvents/Writer/BCommandWriter.h"

#include <algorithm>
#include <boost/format.hpp>
#include <cstring>
#include <utility>

#include "Core/Helper/AsyncWrapper/RecurringTimerFactory.h"
#include "Core/Helper/Logging/Logging.h"
#include "Core/Helper/SharedHelpers/MagicCorvaneIDs.h"
#include "Core/Settings/ClientSettings/ClientSettingsKeys.h"
#include "Core/StatisticsEvents/CoreData/DefaultHeader.h"
#include "Platform/Threads/MutexLock.h"

namespace flclientstatistics {

namespace {

// One timer for the whole process: the first event that reaches any writer starts its writer's timer, and
// no later writer starts another.
std::atomic<bool> g_timerStarted{false};

void AppendUInt32(std::vector<uint8_t>& bytes, uint32_t value) {
    for (int shift = 0; shift < 32; shift += 8) {
        bytes.push_back(static_cast<uint8_t>(value >> shift));
    }
}

void AppendText(std::vector<uint8_t>& bytes, const std::string& text) {
    AppendUInt32(bytes, static_cast<uint32_t>(text.size()));
    bytes.insert(bytes.end(), text.begin(), text.end());
}

}  // namespace

std::shared_ptr<flhelper::IStatisticsWriter> BCommandWriter::Factory(
    const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
    const std::shared_ptr<flsettings::ISettings>& settings) {
    flasyncwrapper::RecurringTimerFactory timerFactory;
    return Factory(secureNetwork, settings, timerFactory);
}

std::shared_ptr<flhelper::IStatisticsWriter> BCommandWriter::Factory(
    const std::shared_ptr<flsecurenetwork::ISecureNetwork>& secureNetwork,
    const std::shared_ptr<flsettings::ISettings>& settings,
    flasyncwrapper::IRecurringTimerFactory& timerFactory) {
    std::shared_ptr<BCommandWriter> writer(
        new BCommandWriter(flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>>(secureNetwork),
                           flstd::nn<std::shared_ptr<flsettings::ISettings>>(settings)));

    auto interval = SendInterval();
    if (DefaultHeader::IsDebugMode(*settings)) {
        interval = DebugSendInterval();
        FL_LOG(LogLevelInfo, L"BCommandWriter::Factory - setup debug interval");
    }

    // A tick after the writer is gone does nothing.
    std::weak_ptr<BCommandWriter> weakWriter = writer;
    auto tick = [weakWriter] {
        if (const auto strong = weakWriter.lock()) {
            strong->SendQueue(false);
        }
    };
    writer->m_timer = timerFactory
                          .CreateRecurringTimer(std::move(tick), interval, /*startNow=*/false,
                                                /*repeat=*/true, /*fixedRate=*/false)
                          .as_nullable();
    return writer;
}

BCommandWriter::BCommandWriter(flstd::nn<std::shared_ptr<flsecurenetwork::ISecureNetwork>> secureNetwork,
                               flstd::nn<std::shared_ptr<flsettings::ISettings>> settings)
    : m_secureNetwork(std::move(secureNetwork)), m_settings(std::move(settings)) {}

BCommandWriter::~BCommandWriter() {
    if (m_timer) {
        m_timer->Stop();
    }
    SendQueue(true);
}

void BCommandWriter::WriteEvent(const flhelper::StatisticsTags& tags,
                                const flstd::ByteArrayWrapper& payload) {
    auto command = std::make_shared<flhelper::BCommand>(EventCommandType, CommandClass);
    command->AddParamByteArray(ParamEventPayload, payload);
    command->AddParamByteArray(ParamEventHeader, SerializeHeader(tags));
    PutToQueue(std::move(command));
}

void BCommandWriter::Flush() { SendQueue(false); }

flstd::ByteArrayWrapper BCommandWriter::SerializeHeader(const flhelper::StatisticsTags& tags) {
    std::vector<uint8_t> bytes;
    for (const auto& [key, value] : tags) {
        AppendUInt32(bytes, static_cast<uint32_t>(8 + key.size() + value.size()));
        AppendText(bytes, key);
        AppendText(bytes, value);
    }
    flstd::ByteArrayWrapper result;
    result.Allocate(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(result.GetData(), bytes.data(), bytes.size());
    }
    return result;
}

void BCommandWriter::ResetTimerStartedForTests() { g_timerStarted.store(false); }

void BCommandWriter::PutToQueue(std::shared_ptr<flhelper::BCommand> command) {
    if (!command) {
        return;
    }
    bool discarded = false;
    bool trigger = false;
    {
        flplatform::MutexLock lock(m_queueMutex);
        const std::size_t queued = m_queue.size();
        if (queued > DiscardAbove) {
            discarded = true;
        } else {
            m_queue.push_back(std::move(command));
        }
        trigger = queued >= BatchSize;
    }
    if (discarded) {
        FL_LOG(LogLevelError, L"BCommandWriter::PutToQueue(): Discard event, queue too full");
    }

    if (!g_timerStarted.exchange(true) && m_timer) {
        m_timer->Start();
    }

    if (trigger) {
        SendQueue(false);
    }
}

void BCommandWriter::SendQueue(bool final) {
    if (!m_settings->GetBool(flclientbase::ClientSettingsKeys::Is_Logged_In)) {
        return;
    }
    if (m_inFlight.exchange(true)) {
        return;
    }

    EventCommands batch;
    {
        flplatform::MutexLock lock(m_queueMutex);
        if (m_queue.empty()) {
            m_inFlight.store(false);
            return;
        }
        const auto take = static_cast<std::ptrdiff_t>(std::min(m_queue.size(), BatchSize));
        batch.assign(std::make_move_iterator(m_queue.begin()),
                     std::make_move_iterator(m_queue.begin() + take));
        m_queue.erase(m_queue.begin(), m_queue.begin() + take);
    }

    std::vector<flstd::ByteArrayWrapper> serialized;
    serialized.reserve(batch.size());
    for (const auto& event : batch) {
        serialized.push_back(event->Serialize());
    }
    flhelper::BCommand batchCommand(BatchCommandType, CommandClass);
    batchCommand.AddParamVectorOfByteArray(ParamBatchEvents, serialized);

    {
        flplatform::MutexLock lock(m_attemptMutex);
        ++m_attempts;
    }

    flsecurenetwork::ISecureNetwork::SendCompletion completion;
    if (!final) {
        completion = [weakWriter = weak_from_this(), batch = std::move(batch)](
                         const boost::system::error_code& error, const flhelper::BCommand&) mutable {
            if (const auto writer = weakWriter.lock()) {
                writer->OnSendCompleted(error, std::move(batch));
            }
        };
    }

    FL_LOG(LogLevelVerbose, L"Send Statistic to provider");
    m_secureNetwork->SendBCommand(flhelper::MagicCorvaneIDs::StatisticsProvider, batchCommand,
                                  std::move(completion));
}

void BCommandWriter::OnSendCompleted(const boost::system::error_code& error, EventCommands batch) {
    m_inFlight.store(false);

    // Only the value counts, whatever the category.
    const int value = error.value();
    if (value == 0) {
        {
            flplatform::MutexLock lock(m_attemptMutex);
            m_attempts = 0;
        }
        // A backlog drains batch after batch.
        SendQueue(false);
        return;
    }

    // The code itself, so the line names its category as well as its value ("SecureNetwork:2").
    FL_LOG_FORMAT(LogLevelError, boost::wformat(L"BCommandWriter::SendQueue(): Error: %1%") % error);
    uint32_t attempts = 0;
    {
        flplatform::MutexLock lock(m_attemptMutex);
        attempts = m_attempts;
    }
    if ((value == 1 || value == 2) && attempts <= MaxRetriedAttempts) {
        flplatform::MutexLock lock(m_queueMutex);
        m_queue.insert(m_queue.end(), std::make_move_iterator(batch.begin()),
                       std::make_move_iterator(batch.end()));
    }
}

}  // namespace flclientstatistics
