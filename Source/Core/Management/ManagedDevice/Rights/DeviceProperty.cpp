#include "Core/Management/ManagedDevice/Rights/DeviceProperty.h"

#include <boost/uuid/nil_generator.hpp>
#include <climits>

#include "Core/Helper/Command/BCommand.h"
#include "Core/Helper/Crypto/Hash/CryptoHashSHA2_256.h"
#include "Core/Helper/Std/ByteArrayWrapper.h"
#include "Core/Helper/Uuid/UuidUtils.h"

namespace MDv2 {

namespace {

constexpr uint8_t PropertyCommandType = 1;
constexpr uint8_t ParamProperty = 1;
constexpr uint8_t ParamAssociatedId = 2;

}  // namespace

std::unique_ptr<DeviceProperty> DeviceProperty::FromBytes(const flstd::ByteArrayTuple& bytes) {
    if (!bytes.second || bytes.first == 0) return nullptr;
    flhelper::BCommand command;
    if (command.TryDeserialize(bytes.second.get(), bytes.first) == 0) return nullptr;

    flmd::proto::common::Property message;
    const flstd::ByteArrayWrapper property = command.GetParam(ParamProperty);
    // A parameter never exceeds 2^31 - 1 bytes, so its length fits the parser's int.
    const void* data = property.IsEmpty() ? static_cast<const void*>("") : property.GetData();
    if (!message.ParseFromArray(data, static_cast<int>(property.GetLength()))) return nullptr;

    std::optional<boost::uuids::uuid> associatedId;
    if (command.HasParam(ParamAssociatedId)) {
        const auto [length, uuid] = command.GetParamUuid(ParamAssociatedId);
        associatedId = length == uuid.size() ? uuid : boost::uuids::nil_uuid();
    }
    return std::make_unique<DeviceProperty>(message, associatedId);
}

DeviceProperty::DeviceProperty(const flmd::proto::common::Property& message,
                               std::optional<boost::uuids::uuid> associatedId)
    : m_message(message), m_associatedId(associatedId) {}

boost::uuids::uuid DeviceProperty::GetId() const { return UuidFromString(m_message.propertyid()); }

std::optional<boost::uuids::uuid> DeviceProperty::GetAssociatedId() const { return m_associatedId; }

std::string DeviceProperty::GetType() const { return m_message.propertytype(); }

flstd::ByteArrayTuple DeviceProperty::GetHash() const {
    std::string serialized;
    if (!m_message.SerializeToString(&serialized)) return {};
    flencrypt::CryptoHashSHA2_256 hash;
    hash.UpdateString(serialized);
    return hash.FinalShared();
}

flstd::ByteArrayTuple DeviceProperty::Serialize() const {
    std::string serialized;
    if (!m_message.SerializeToString(&serialized)) return {};
    flhelper::BCommand command(PropertyCommandType);
    command.AddParamBufferCopy(
        ParamProperty,
        flstd::ByteArrayWrapper(reinterpret_cast<const uint8_t*>(serialized.data()), serialized.size()));
    if (m_associatedId) command.AddParamUuid(ParamAssociatedId, *m_associatedId);
    return command.Serialize().ToByteArrayTuple();
}

}  // namespace MDv2
