#pragma once

#include <boost/uuid/uuid.hpp>

namespace flclientstatistics {

// Reads the statistics UUID: the non-personal identifier that groups the events of one process run.
class IUUIDReader {
public:
    IUUIDReader() = default;
    virtual ~IUUIDReader() = default;

    IUUIDReader(const IUUIDReader&) = delete;
    IUUIDReader& operator=(const IUUIDReader&) = delete;

    virtual boost::uuids::uuid GetUUID() const = 0;
};

}  // namespace flclientstatistics
