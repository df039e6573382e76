#pragma once

#include <cstdint>

namespace flprocessconnector {
struct ConnectedProcessInfo;
struct ConnectedProcessInfoExtended;
}  // namespace flprocessconnector

namespace flnetwork {

// Told about the processes that join and leave the service's inter-process hub. Registered weakly with
// the process-connection registrar; called outside its lock, on the thread that delivers the connection's
// commands.
class IProcessConnectionTracker {
public:
    IProcessConnectionTracker() = default;
    IProcessConnectionTracker(const IProcessConnectionTracker&) = delete;
    IProcessConnectionTracker& operator=(const IProcessConnectionTracker&) = delete;
    virtual ~IProcessConnectionTracker();

    // The process reported Control_IPC_Connected.
    virtual void ProcessConnected(const flprocessconnector::ConnectedProcessInfo& info,
                                  const flprocessconnector::ConnectedProcessInfoExtended& extended) = 0;
    // The process was accepted by the initialisation.
    virtual void ProcessConnectionRequested(const flprocessconnector::ConnectedProcessInfo& info) = 0;
    // The process left, for the (possibly amended) disconnect reason.
    virtual void ProcessDisconnected(const flprocessconnector::ConnectedProcessInfo& info,
                                     uint32_t reason) = 0;
};

}  // namespace flnetwork
