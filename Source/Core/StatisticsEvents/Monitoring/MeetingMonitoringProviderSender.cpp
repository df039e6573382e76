#include "Core/StatisticsEvents/Monitoring/MeetingMonitoringProviderSender.h"

#include <utility>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/SharedHelpers/MagicCorvaneIDs.h"

namespace flmeetingmonitoring {

MeetingMonitoringProviderSender::MeetingMonitoringProviderSender(
    std::shared_ptr<flsecurenetwork::ISecureNetwork> network)
    : m_network(std::move(network)) {}

void MeetingMonitoringProviderSender::Send(const std::vector<std::wstring>& texts) {
    if (texts.empty() || m_stopped.load() || !m_network) return;
    flhelper::BCommand command(CommandType, CommandClass);
    command.AddParamVectorOfString(TextsParameter, texts);
    std::weak_ptr<MeetingMonitoringProviderSender> weakSelf = weak_from_this();
    m_network->SendBCommand(flhelper::MagicCorvaneIDs::MonitoringProvider, command,
                            [weakSelf](const boost::system::error_code& error, const flhelper::BCommand&) {
                                if (!error) return;
                                if (const auto self = weakSelf.lock()) self->m_stopped.store(true);
                            });
}

}  // namespace flmeetingmonitoring
