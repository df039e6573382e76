#pragma once

#include <boost/uuid/uuid.hpp>

namespace flclientstatistics {

// Renews the statistics UUID, so that later events cannot be linked to earlier ones.
class IUUIDWriter {
public:
    IUUIDWriter() = default;
    virtual ~IUUIDWriter() = default;

    IUUIDWriter(const IUUIDWriter&) = delete;
    IUUIDWriter& operator=(const IUUIDWriter&) = delete;

    // Draws a new random UUID, stores it and returns it.
    virtual boost::uuids::uuid RenewUUID() = 0;
};

}  // namespace flclientstatistics
