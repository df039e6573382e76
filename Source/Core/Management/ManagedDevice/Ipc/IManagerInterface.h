#pragma once

#include <boost/uuid/uuid.hpp>
#include <functional>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Helper/Std/ByteArrayTuple.h"

namespace MDv2 {

// The manager operations of the managed-device service and the data it sends to managers.
class IManagerInterface {
public:
    IManagerInterface() = default;
    IManagerInterface(const IManagerInterface&) = delete;
    IManagerInterface& operator=(const IManagerInterface&) = delete;
    virtual ~IManagerInterface();

    // The completion runs once the service answered (or the request failed); callers pass a non-empty one.
    virtual void SubmitManagerId(const boost::uuids::uuid& managerId, std::function<void()> completion) = 0;
    virtual void SubmitManagerRequest(std::function<void()> completion) = 0;
    // Called with the bytes of every manager-data announcement of the service.
    virtual flstd::SignalConnection ConnectManagerData(
        std::function<void(const flstd::ByteArrayTuple)> slot) = 0;
};

}  // namespace MDv2
