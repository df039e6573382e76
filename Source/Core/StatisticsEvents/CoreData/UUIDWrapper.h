#pragma once

#include <boost/uuid/uuid.hpp>
#include <mutex>

#include "Core/StatisticsEvents/CoreData/IUUIDReader.h"
#include "Core/StatisticsEvents/CoreData/IUUIDWriter.h"

namespace flclientstatistics {

// The statistics UUID of this process run: drawn at random on construction and kept only in memory, so
// every run starts with a new one. A renewal and a read never interleave (one lock guards the value).
class UUIDWrapper : public IUUIDReader, public IUUIDWriter {
public:
    UUIDWrapper();
    ~UUIDWrapper() override;

    boost::uuids::uuid GetUUID() const override;
    boost::uuids::uuid RenewUUID() override;

private:
    mutable std::mutex m_mutex;
    boost::uuids::uuid m_uuid;
};

}  // namespace flclientstatistics
