#pragma once

#include <boost/uuid/uuid.hpp>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Std/ByteArrayTuple.h"

namespace MDv2 {

class IDeviceManager;
class IDeviceProperty;

// The managed-device functions of the device: its module state, its managers and their keys, its properties,
// synchronisation, and a signal for every change the service announces. Every query answers through its
// completion function, at most once, possibly later and on another thread; callers pass a non-empty one.
class IManagedDeviceInterface {
public:
    struct ModuleState {
        bool param3Flag = false;
        bool param1Flag = false;
        bool param2Flag = false;
        bool operator==(const ModuleState&) const = default;
    };

    struct ManagerMapping {
        uint32_t id = 0;
        boost::uuids::uuid managerId{};
        bool operator==(const ManagerMapping&) const = default;
    };

    // Taken as the service sends it.
    using SyncResultCode = uint32_t;

    using ManagerPtr = std::shared_ptr<const IDeviceManager>;
    using PropertyPtr = std::shared_ptr<const IDeviceProperty>;

    IManagedDeviceInterface() = default;
    IManagedDeviceInterface(const IManagedDeviceInterface&) = delete;
    IManagedDeviceInterface& operator=(const IManagedDeviceInterface&) = delete;
    virtual ~IManagedDeviceInterface();

    // Called whenever the service announces a change; the subscription lasts as long as the connection.
    virtual flstd::SignalConnection ConnectChanged(std::function<void()> slot) = 0;

    virtual void GetModuleState(std::function<void(const ModuleState&)> completion) = 0;
    // The key bytes; empty when the manager has none or the request failed.
    virtual void GetManagerPublicKey(const boost::uuids::uuid& managerId,
                                     std::function<void(const flstd::ByteArrayTuple&)> completion) = 0;
    virtual void GetManagerMappings(const std::vector<uint32_t>& ids,
                                    std::function<void(const std::vector<ManagerMapping>&)> completion) = 0;
    // Null when the device has no such manager or the request failed.
    virtual void GetManager(const boost::uuids::uuid& managerId,
                            std::function<void(const ManagerPtr&)> completion) = 0;
    // Entries that could not be read are null.
    virtual void GetManagers(std::function<void(const std::vector<ManagerPtr>&)> completion) = 0;
    virtual void GetProperty(const boost::uuids::uuid& propertyId,
                             std::function<void(const PropertyPtr&)> completion) = 0;
    virtual void GetPropertiesByType(const std::string& type,
                                     std::function<void(const std::vector<PropertyPtr>&)> completion) = 0;
    virtual void GetProperties(std::function<void(const std::vector<PropertyPtr>&)> completion) = 0;
    virtual void Sync(const flstd::ByteArrayTuple& data, std::function<void(SyncResultCode)> completion) = 0;
};

}  // namespace MDv2
