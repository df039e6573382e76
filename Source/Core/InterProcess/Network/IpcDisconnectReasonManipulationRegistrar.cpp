#include "Core/InterProcess/Network/IpcDisconnectReasonManipulationRegistrar.h"

#include <algorithm>

#include "Core/InterProcess/Network/IDisconnectReasonManipulator.h"
#include "Platform/Threads/MutexLock.h"

namespace flnetwork {

void IpcDisconnectReasonManipulationRegistrar::RegisterManipulator(
    const std::weak_ptr<IDisconnectReasonManipulator>& manipulator) {
    flplatform::MutexLock lock(m_mutex);
    std::erase_if(m_manipulators, [](const auto& entry) { return entry.expired(); });
    m_manipulators.push_back(manipulator);
}

std::vector<std::shared_ptr<IDisconnectReasonManipulator>>
IpcDisconnectReasonManipulationRegistrar::Snapshot() {
    flplatform::MutexLock lock(m_mutex);
    std::vector<std::shared_ptr<IDisconnectReasonManipulator>> snapshot;
    std::erase_if(m_manipulators, [&snapshot](const auto& entry) {
        auto manipulator = entry.lock();
        if (!manipulator) return true;
        snapshot.push_back(std::move(manipulator));
        return false;
    });
    return snapshot;
}

uint32_t IpcDisconnectReasonManipulationRegistrar::TriggerAmendDisconnectReason(
    const flprocessconnector::ConnectedProcessInfo& info, uint32_t reason) {
    uint32_t result = reason;
    for (const auto& manipulator : Snapshot()) {
        const uint32_t amended = manipulator->AmendDisconnectReason(info, reason);
        if (amended != reason) result = amended;
    }
    return result;
}

}  // namespace flnetwork
