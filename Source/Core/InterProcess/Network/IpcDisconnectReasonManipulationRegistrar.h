#pragma once

#include <memory>
#include <vector>

#include "Core/InterProcess/Network/IDisconnectReasonManipulationRegistrar.h"
#include "Platform/Threads/AnnotatedMutex.h"
#include "Platform/Threads/ThreadAnnotations.h"

namespace flnetwork {

// The registrar of disconnect-reason manipulators. Every living manipulator sees the reason passed in (not
// its predecessor's answer); the last answer that differs from it wins. Manipulators are called outside
// the lock, so they may register from inside the call. Any thread.
class IpcDisconnectReasonManipulationRegistrar : public IDisconnectReasonManipulationRegistrar {
public:
    void RegisterManipulator(const std::weak_ptr<IDisconnectReasonManipulator>& manipulator) override;
    uint32_t TriggerAmendDisconnectReason(const flprocessconnector::ConnectedProcessInfo& info,
                                          uint32_t reason) override;

private:
    std::vector<std::shared_ptr<IDisconnectReasonManipulator>> Snapshot();

    flplatform::AnnotatedMutex m_mutex{"IpcDisconnectReasonManipulationRegistrar"};
    std::vector<std::weak_ptr<IDisconnectReasonManipulator>> m_manipulators FL_GUARDED_BY(m_mutex);
};

}  // namespace flnetwork
