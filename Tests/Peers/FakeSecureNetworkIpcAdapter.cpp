#include "Peers/FakeSecureNetworkIpcAdapter.h"

#include <algorithm>
#include <utility>

namespace fltest {

namespace {
constexpr uint8_t kCommandClass = 1;
constexpr uint8_t kTypeSend = 75;
constexpr uint8_t kTypeAcknowledge = 76;
constexpr uint8_t kTypeRegister = 78;
constexpr uint8_t kTypeUnregister = 79;
constexpr uint8_t kTypeDelivery = 80;
constexpr uint8_t kTypeDeliveryAcknowledge = 81;
}  // namespace

FakeSecureNetworkIpcAdapter::FakeSecureNetworkIpcAdapter(SendToProcess send) : m_send(std::move(send)) {}

void FakeSecureNetworkIpcAdapter::SetClientId(uint32_t processType, uint32_t clientId) {
    std::lock_guard lock(m_mutex);
    m_clientIds[processType] = clientId;
}

bool FakeSecureNetworkIpcAdapter::HandleIpcCommand(uint32_t processType, const flhelper::BCommand& command) {
    if (command.GetCommandClass() != kCommandClass) return false;
    std::lock_guard lock(m_mutex);
    switch (command.GetCommandType()) {
        case kTypeSend: {
            Packet packet;
            packet.processType = processType;
            packet.payload = command.GetParam(1);
            packet.targetId = command.GetParamUInt32(2).second;
            packet.acknowledgementId = command.GetParamUInt32(3).second;
            packet.payloadType = command.GetParamUInt32(4).second;
            if (command.HasParam(5)) packet.timeoutMilliseconds = command.GetParamUInt64(5).second;
            m_packets.push_back(std::move(packet));
            return true;
        }
        case kTypeRegister:
            m_registrations.push_back(
                {processType, command.GetParamUuid(1).second, command.GetParamUInt32(2).second});
            return true;
        case kTypeUnregister: {
            const auto id = command.GetParamUuid(1).second;
            m_unregistrations.push_back(id);
            std::erase_if(m_registrations, [&](const Registration& registration) {
                return registration.processType == processType && registration.id == id;
            });
            return true;
        }
        case kTypeDeliveryAcknowledge:
            m_deliveryAcknowledgements.push_back(
                {command.GetParamUInt32(1).second, command.GetParamUInt32(2).second, command.GetParam(3)});
            return true;
        default:
            return false;
    }
}

void FakeSecureNetworkIpcAdapter::Acknowledge(const Packet& packet, const boost::system::error_code& error,
                                              const flhelper::BCommand& answer) {
    flhelper::BCommand acknowledgement(kTypeAcknowledge, kCommandClass);
    acknowledgement.AddParamByteArray(1, answer.Serialize());
    acknowledgement.AddParamUInt32(2, packet.acknowledgementId);
    acknowledgement.AddParamUInt32(3, static_cast<uint32_t>(error.value()));
    acknowledgement.AddParamNarrowString(4, error.category().name());
    m_send(packet.processType, std::move(acknowledgement));
}

std::vector<uint32_t> FakeSecureNetworkIpcAdapter::Deliver(uint32_t senderId, uint32_t targetId,
                                                           uint32_t third,
                                                           const flhelper::BCommand& command) {
    std::vector<std::pair<uint32_t, flhelper::BCommand>> deliveries;
    std::vector<uint32_t> deliveryIds;
    {
        std::lock_guard lock(m_mutex);
        for (const auto& registration : m_registrations) {
            if (registration.commandClass != command.GetCommandClass()) continue;
            const auto clientId = m_clientIds.find(registration.processType);
            if (clientId == m_clientIds.end() || clientId->second != targetId) continue;
            const uint32_t deliveryId = m_nextDeliveryId++;
            flhelper::BCommand delivery(kTypeDelivery, kCommandClass);
            delivery.AddParamUuid(1, registration.id);
            delivery.AddParamByteArray(
                2, MakeEnvelope(senderId, targetId, third, command, deliveryId).Serialize());
            deliveries.emplace_back(registration.processType, std::move(delivery));
            deliveryIds.push_back(deliveryId);
        }
    }
    for (auto& [processType, delivery] : deliveries) m_send(processType, std::move(delivery));
    return deliveryIds;
}

void FakeSecureNetworkIpcAdapter::RemoveProcessRegistrations(uint32_t processType) {
    std::lock_guard lock(m_mutex);
    std::erase_if(m_registrations,
                  [&](const Registration& registration) { return registration.processType == processType; });
}

std::vector<FakeSecureNetworkIpcAdapter::Packet> FakeSecureNetworkIpcAdapter::Packets() const {
    std::lock_guard lock(m_mutex);
    return m_packets;
}

std::vector<FakeSecureNetworkIpcAdapter::Registration> FakeSecureNetworkIpcAdapter::Registrations() const {
    std::lock_guard lock(m_mutex);
    return m_registrations;
}

std::vector<FakeSecureNetworkIpcAdapter::DeliveryAcknowledgement>
FakeSecureNetworkIpcAdapter::DeliveryAcknowledgements() const {
    std::lock_guard lock(m_mutex);
    return m_deliveryAcknowledgements;
}

std::vector<boost::uuids::uuid> FakeSecureNetworkIpcAdapter::Unregistrations() const {
    std::lock_guard lock(m_mutex);
    return m_unregistrations;
}

flhelper::BCommand FakeSecureNetworkIpcAdapter::MakeEnvelope(uint32_t senderId, uint32_t targetId,
                                                             uint32_t third,
                                                             const flhelper::BCommand& command,
                                                             uint32_t deliveryId) {
    flhelper::BCommand envelope(1, 17);
    envelope.AddParamUInt32(1, senderId);
    envelope.AddParamUInt32(2, targetId);
    envelope.AddParamByteArray(3, command.Serialize());
    envelope.AddParamUInt32(4, third);
    envelope.AddParamUInt32(5, deliveryId);
    return envelope;
}

}  // namespace fltest
