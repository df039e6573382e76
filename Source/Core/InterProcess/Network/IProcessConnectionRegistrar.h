#pragma once

#include <cstdint>
#include <memory>

namespace flprocessconnector {
struct ConnectedProcessInfo;
struct ConnectedProcessInfoExtended;
}  // namespace flprocessconnector

namespace flnetwork {

class IProcessConnectionTracker;

// Fans the three process events of the hub out to the registered trackers (held weakly).
class IProcessConnectionRegistrar {
public:
    IProcessConnectionRegistrar() = default;
    IProcessConnectionRegistrar(const IProcessConnectionRegistrar&) = delete;
    IProcessConnectionRegistrar& operator=(const IProcessConnectionRegistrar&) = delete;
    virtual ~IProcessConnectionRegistrar();

    virtual void RegisterTracker(const std::weak_ptr<IProcessConnectionTracker>& tracker) = 0;
    virtual void TriggerProcessConnected(
        const flprocessconnector::ConnectedProcessInfo& info,
        const flprocessconnector::ConnectedProcessInfoExtended& extended) = 0;
    virtual void TriggerProcessConnectionRequested(const flprocessconnector::ConnectedProcessInfo& info) = 0;
    virtual void TriggerProcessDisconnected(const flprocessconnector::ConnectedProcessInfo& info,
                                            uint32_t reason) = 0;
};

}  // namespace flnetwork
