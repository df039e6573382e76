#pragma once

#include <cstdint>
#include <memory>

namespace flprocessconnector {
struct ConnectedProcessInfo;
}

namespace flnetwork {

class IDisconnectReasonManipulator;

// Keeps the disconnect-reason manipulators (weakly) and lets them amend a reason.
class IDisconnectReasonManipulationRegistrar {
public:
    IDisconnectReasonManipulationRegistrar() = default;
    IDisconnectReasonManipulationRegistrar(const IDisconnectReasonManipulationRegistrar&) = delete;
    IDisconnectReasonManipulationRegistrar& operator=(const IDisconnectReasonManipulationRegistrar&) = delete;
    virtual ~IDisconnectReasonManipulationRegistrar();

    virtual void RegisterManipulator(const std::weak_ptr<IDisconnectReasonManipulator>& manipulator) = 0;
    virtual uint32_t TriggerAmendDisconnectReason(const flprocessconnector::ConnectedProcessInfo& info,
                                                  uint32_t reason) = 0;
};

}  // namespace flnetwork
