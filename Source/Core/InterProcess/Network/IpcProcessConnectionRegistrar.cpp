#include "Core/InterProcess/Network/IpcProcessConnectionRegistrar.h"

#include <algorithm>

#include "Core/InterProcess/Network/IDisconnectReasonManipulationRegistrar.h"
#include "Core/InterProcess/Network/IProcessConnectionTracker.h"
#include "Platform/Threads/MutexLock.h"

namespace flnetwork {

IpcProcessConnectionRegistrar::IpcProcessConnectionRegistrar(
    std::shared_ptr<IDisconnectReasonManipulationRegistrar> reasons)
    : m_reasons(std::move(reasons)) {}

void IpcProcessConnectionRegistrar::RegisterTracker(const std::weak_ptr<IProcessConnectionTracker>& tracker) {
    flplatform::MutexLock lock(m_mutex);
    std::erase_if(m_trackers, [](const auto& entry) { return entry.expired(); });
    m_trackers.push_back(tracker);
}

std::vector<std::shared_ptr<IProcessConnectionTracker>> IpcProcessConnectionRegistrar::Snapshot() {
    flplatform::MutexLock lock(m_mutex);
    std::vector<std::shared_ptr<IProcessConnectionTracker>> snapshot;
    std::erase_if(m_trackers, [&snapshot](const auto& entry) {
        auto tracker = entry.lock();
        if (!tracker) return true;
        snapshot.push_back(std::move(tracker));
        return false;
    });
    return snapshot;
}

void IpcProcessConnectionRegistrar::TriggerProcessConnected(
    const flprocessconnector::ConnectedProcessInfo& info,
    const flprocessconnector::ConnectedProcessInfoExtended& extended) {
    for (const auto& tracker : Snapshot()) tracker->ProcessConnected(info, extended);
}

void IpcProcessConnectionRegistrar::TriggerProcessConnectionRequested(
    const flprocessconnector::ConnectedProcessInfo& info) {
    for (const auto& tracker : Snapshot()) tracker->ProcessConnectionRequested(info);
}

void IpcProcessConnectionRegistrar::TriggerProcessDisconnected(
    const flprocessconnector::ConnectedProcessInfo& info, uint32_t reason) {
    if (m_reasons) reason = m_reasons->TriggerAmendDisconnectReason(info, reason);
    for (const auto& tracker : Snapshot()) tracker->ProcessDisconnected(info, reason);
}

}  // namespace flnetwork
