#pragma once

#include <memory>
#include <vector>

#include "Core/InterProcess/Network/IProcessConnectionRegistrar.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flnetwork {

class IDisconnectReasonManipulationRegistrar;

// The registrar of process-connection trackers. Each trigger takes a snapshot of the living trackers under
// the lock (dropping the dead ones) and calls them outside it in registration order, so a tracker may
// register from inside a call. A departure's reason is first amended by the disconnect-reason registrar,
// when one is set. Any thread.
class IpcProcessConnectionRegistrar : public IProcessConnectionRegistrar {
public:
    explicit IpcProcessConnectionRegistrar(std::shared_ptr<IDisconnectReasonManipulationRegistrar> reasons);

    void RegisterTracker(const std::weak_ptr<IProcessConnectionTracker>& tracker) override;
    void TriggerProcessConnected(const flprocessconnector::ConnectedProcessInfo& info,
                                 const flprocessconnector::ConnectedProcessInfoExtended& extended) override;
    void TriggerProcessConnectionRequested(const flprocessconnector::ConnectedProcessInfo& info) override;
    void TriggerProcessDisconnected(const flprocessconnector::ConnectedProcessInfo& info,
                                    uint32_t reason) override;

private:
    std::vector<std::shared_ptr<IProcessConnectionTracker>> Snapshot();

    flplatform::AnnotatedMutex m_mutex{"IpcProcessConnectionRegistrar"};
    std::vector<std::weak_ptr<IProcessConnectionTracker>> m_trackers FL_GUARDED_BY(m_mutex);
    const std::shared_ptr<IDisconnectReasonManipulationRegistrar> m_reasons;
};

}  // namespace flnetwork
