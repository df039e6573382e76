#include "Core/StatisticsEvents/CoreData/UUIDWrapper.h"

#include "Core/Helper/Uuid/UuidUtils.h"

namespace flclientstatistics {

UUIDWrapper::UUIDWrapper() : m_uuid(GenerateRandomUuid()) {}

UUIDWrapper::~UUIDWrapper() = default;

boost::uuids::uuid UUIDWrapper::GetUUID() const {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_uuid;
}

boost::uuids::uuid UUIDWrapper::RenewUUID() {
    const boost::uuids::uuid renewed = GenerateRandomUuid();
    std::lock_guard<std::mutex> lock(m_mutex);
    m_uuid = renewed;
    return renewed;
}

}  // namespace flclientstatistics
