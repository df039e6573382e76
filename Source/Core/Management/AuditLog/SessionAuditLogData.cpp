#include "Core/Management/AuditLog/SessionAuditLogData.h"

#include <algorithm>
#include <utility>

namespace flauditlog {

SessionAuditLogData::SessionAuditLogData(const boost::uuids::uuid& sessionGuid,
                                         const boost::uuids::uuid& eventType,
                                         const boost::uuids::uuid& eventId, flstd::ByteArrayWrapper eventData,
                                         std::wstring eventTime)
    : m_sessionGuid(sessionGuid),
      m_eventType(eventType),
      m_eventId(eventId),
      m_eventData(std::move(eventData)),
      m_eventTime(std::move(eventTime)) {}

boost::uuids::uuid SessionAuditLogData::GuidFromBytes(const uint8_t* data, uint64_t length) {
    boost::uuids::uuid guid{};
    if (data != nullptr && length == guid.size()) std::copy_n(data, guid.size(), guid.begin());
    return guid;
}

boost::uuids::uuid SessionAuditLogData::GuidFromBytes(const flstd::ByteArrayWrapper& bytes) {
    return GuidFromBytes(bytes.GetData(), bytes.GetLength());
}

}  // namespace flauditlog
