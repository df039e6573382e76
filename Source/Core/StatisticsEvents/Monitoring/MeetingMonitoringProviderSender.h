#pragma once

#include <atomic>
#include <memory>

#include "Core/SecureNetwork/Interface/ISecureNetwork.h"
#include "Core/StatisticsEvents/Monitoring/IMeetingMonitoringMessageSender.h"

namespace flmeetingmonitoring {

// Sends record texts to the monitoring provider over the secure network: one command of class 83, type 1,
// whose parameter 1 is the list of texts (each a 32-bit little-endian length and UTF-16LE text). The first
// send that completes with an error stops this sender for good: later texts are not sent, without retry
// or message. The answer is not read.
class MeetingMonitoringProviderSender : public IMeetingMonitoringMessageSender,
                                        public std::enable_shared_from_this<MeetingMonitoringProviderSender> {
public:
    static constexpr uint8_t CommandClass = 83;
    static constexpr uint8_t CommandType = 1;
    static constexpr uint8_t TextsParameter = 1;

    explicit MeetingMonitoringProviderSender(std::shared_ptr<flsecurenetwork::ISecureNetwork> network);

    // Nothing is sent for an empty list or once stopped. The sender must be owned by a shared pointer.
    void Send(const std::vector<std::wstring>& texts) override;

    bool IsStopped() const { return m_stopped.load(); }

private:
    std::shared_ptr<flsecurenetwork::ISecureNetwork> m_network;
    // Set by a completion on the network's thread, read on the sending strand.
    std::atomic<bool> m_stopped{false};
};

}  // namespace flmeetingmonitoring
