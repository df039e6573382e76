#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringServerStorage.h"

#include <utility>

namespace flmeetingmonitoring {

MeetingMonitoringServerStorage::MeetingMonitoringServerStorage(
    std::shared_ptr<IMeetingMonitoringMessageSender> sender, std::unique_ptr<flasyncwrapper::IStrand> strand)
    : m_sender(std::move(sender)), m_strand(std::move(strand)) {}

MeetingMonitoringServerStorage::~MeetingMonitoringServerStorage() = default;

void MeetingMonitoringServerStorage::AddMessage(const std::wstring& text) {
    if (!m_strand) return;
    m_strand->Post([self = shared_from_this(), text] { self->SendOne(text); });
}

void MeetingMonitoringServerStorage::SendOne(const std::wstring& text) {
    if (text.empty() || !m_sender) return;
    m_sender->Send({text});
}

}  // namespace flmeetingmonitoring
