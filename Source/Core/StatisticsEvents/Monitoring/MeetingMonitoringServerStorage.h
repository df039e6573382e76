#pragma once

#include <memory>

#include "Core/Helper/AsyncWrapper/IStrand.h"
#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoringMessageSender.h"
#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoringStorage.h"

namespace flmeetingmonitoring {

// Hands each record to the message sender, one record per send, on the storage's own strand, so records
// leave in the order they came and a slow network does not block a reporter. Each posted send holds the
// storage.
class MeetingMonitoringServerStorage : public IMeetingMonitoringStorage,
                                       public std::enable_shared_from_this<MeetingMonitoringServerStorage> {
public:
    MeetingMonitoringServerStorage(std::shared_ptr<IMeetingMonitoringMessageSender> sender,
                                   std::unique_ptr<flasyncwrapper::IStrand> strand);
    ~MeetingMonitoringServerStorage() override;

    // Empty texts are not sent.
    void AddMessage(const std::wstring& text) override;

private:
    void SendOne(const std::wstring& text);

    std::shared_ptr<IMeetingMonitoringMessageSender> m_sender;
    std::unique_ptr<flasyncwrapper::IStrand> m_strand;
};

}  // namespace flmeetingmonitoring
