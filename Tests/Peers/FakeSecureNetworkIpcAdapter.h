#pragma once

#include <boost/system/error_code.hpp>
#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace fltest {

// The network side's partner of the inter-process secure network, for tests: it takes the class-1 commands
// a process sends it (75 send, 78 register, 79 unregister, 81 delivery acknowledgement), records them, and
// answers through the function it was given: type 76 when the test acknowledges a send, type 80 when the
// test delivers a received command to the registrations of its class. Instead of a secure channel, the
// test plays the far end. Thread-safe; nothing is sent under its lock.
class FakeSecureNetworkIpcAdapter {
public:
    // Hands a command to the process of the type.
    using SendToProcess = std::function<void(uint32_t processType, flhelper::BCommand command)>;

    // A type-75 send as it arrived.
    struct Packet {
        uint32_t processType = 0;
        uint32_t targetId = 0;
        uint32_t acknowledgementId = 0;
        uint32_t payloadType = 0;
        flstd::ByteArrayWrapper payload;
        std::optional<uint64_t> timeoutMilliseconds;
    };
    struct Registration {
        uint32_t processType = 0;
        boost::uuids::uuid id{};
        uint32_t commandClass = 0;
    };
    // A type-81 acknowledgement of a delivery.
    struct DeliveryAcknowledgement {
        uint32_t deliveryId = 0;
        uint32_t result = 0;
        flstd::ByteArrayWrapper answer;
    };

    explicit FakeSecureNetworkIpcAdapter(SendToProcess send);

    // The client id under which the process of the type receives (deliveries are addressed to it).
    void SetClientId(uint32_t processType, uint32_t clientId);

    // Takes a class-1 command of type 75, 78, 79 or 81 from the process; false for any other command.
    bool HandleIpcCommand(uint32_t processType, const flhelper::BCommand& command);

    // Answers the send with type 76: the error's value and category name, and the serialised answer.
    void Acknowledge(const Packet& packet, const boost::system::error_code& error,
                     const flhelper::BCommand& answer);

    // A command received from `senderId` for `targetId`: type 80 to every registration of its class whose
    // process has that client id. Returns the delivery ids used (numbered from 0 per adapter).
    std::vector<uint32_t> Deliver(uint32_t senderId, uint32_t targetId, uint32_t third,
                                  const flhelper::BCommand& command);

    // The process went away: its registrations go.
    void RemoveProcessRegistrations(uint32_t processType);

    std::vector<Packet> Packets() const;
    std::vector<Registration> Registrations() const;
    std::vector<DeliveryAcknowledgement> DeliveryAcknowledgements() const;
    // The registration ids of the type-79 commands, in arrival order (repeats included).
    std::vector<boost::uuids::uuid> Unregistrations() const;

    // The envelope a delivery carries.
    static flhelper::BCommand MakeEnvelope(uint32_t senderId, uint32_t targetId, uint32_t third,
                                           const flhelper::BCommand& command, uint32_t deliveryId);

private:
    const SendToProcess m_send;
    mutable std::mutex m_mutex;
    std::map<uint32_t, uint32_t> m_clientIds;
    std::vector<Packet> m_packets;
    std::vector<Registration> m_registrations;
    std::vector<DeliveryAcknowledgement> m_deliveryAcknowledgements;
    std::vector<boost::uuids::uuid> m_unregistrations;
    uint32_t m_nextDeliveryId = 0;
};

}  // namespace fltest
