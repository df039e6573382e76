#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <string>

#include "Core/Helper/Std/ByteArrayWrapper.h"

namespace flauditlog {

// One session audit event as it travels from the process that saw it to the writers. A value: every field is
// set by the constructor and copied out by the getters; nothing changes a record afterwards. Copies share the
// bytes of the event data.
class SessionAuditLogData {
public:
    // A record with all GUIDs zero and no data or time.
    SessionAuditLogData() = default;
    SessionAuditLogData(const boost::uuids::uuid& sessionGuid, const boost::uuids::uuid& eventType,
                        const boost::uuids::uuid& eventId, flstd::ByteArrayWrapper eventData,
                        std::wstring eventTime);

    // A GUID from 16 bytes in memory order; 16 zero bytes when there are no bytes or not exactly 16.
    static boost::uuids::uuid GuidFromBytes(const uint8_t* data, uint64_t length);
    static boost::uuids::uuid GuidFromBytes(const flstd::ByteArrayWrapper& bytes);

    // The session the event belongs to.
    boost::uuids::uuid GetSessionGuid() const { return m_sessionGuid; }
    // The kind of event (a key of the event-category names).
    boost::uuids::uuid GetEventType() const { return m_eventType; }
    // The event itself (a key of the event names).
    boost::uuids::uuid GetEventId() const { return m_eventId; }
    // The serialised command with the event's action, object and properties.
    flstd::ByteArrayWrapper GetEventData() const { return m_eventData; }
    // Date and time of the event as text, date and time separated by "T".
    std::wstring GetEventTime() const { return m_eventTime; }

private:
    boost::uuids::uuid m_sessionGuid{};
    boost::uuids::uuid m_eventType{};
    boost::uuids::uuid m_eventId{};
    flstd::ByteArrayWrapper m_eventData;
    std::wstring m_eventTime;
};

}  // namespace flauditlog
