#pragma once

#include <boost/uuid/uuid.hpp>
#include <memory>
#include <optional>
#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Management/ManagedDevice/Rights/IDeviceProperty.h"
#include "Core/Management/ManagedDevice/Schema/property.pb.h"

namespace MDv2 {

// A property built from a serialised property command: a BCommand whose parameter 1 holds the Property
// message and whose optional parameter 2 holds the associated UUID. Immutable once built.
class DeviceProperty : public IDeviceProperty {
public:
    // Null when the bytes hold no complete command or parameter 1 is no Property message (a missing
    // parameter 1 is an empty message). A parameter 2 that is not 16 bytes gives the nil UUID.
    static std::unique_ptr<DeviceProperty> FromBytes(const flstd::ByteArrayTuple& bytes);

    DeviceProperty(const flmd::proto::common::Property& message,
                   std::optional<boost::uuids::uuid> associatedId);

    // The UUID in propertyId; the nil UUID when it is empty or no UUID.
    boost::uuids::uuid GetId() const override;
    std::optional<boost::uuids::uuid> GetAssociatedId() const override;
    std::string GetType() const override;
    // SHA-256 of the Property message, 32 bytes; empty when it cannot be serialised.
    flstd::ByteArrayTuple GetHash() const override;
    // The property command (type 1) that FromBytes reads back; empty when the message cannot be serialised.
    flstd::ByteArrayTuple Serialize() const override;

private:
    flmd::proto::common::Property m_message;
    std::optional<boost::uuids::uuid> m_associatedId;
};

}  // namespace MDv2
