#pragma once

#include <boost/uuid/uuid.hpp>
#include <optional>
#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"

namespace MDv2 {

// A property of the device: its identity, its type and an optional associated UUID.
class IDeviceProperty {
public:
    virtual ~IDeviceProperty() = default;

    virtual boost::uuids::uuid GetId() const = 0;
    virtual std::optional<boost::uuids::uuid> GetAssociatedId() const = 0;
    virtual std::string GetType() const = 0;
    virtual flstd::ByteArrayTuple GetHash() const = 0;
    virtual flstd::ByteArrayTuple Serialize() const = 0;
};

}  // namespace MDv2
