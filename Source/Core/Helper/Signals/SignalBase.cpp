#include "Core/Helper/Signals/SignalBase.h"

#include <utility>

#include "Platform/Threads/MutexLock.h"

namespace flstd {

namespace {

void MarkDisconnected(const std::vector<std::weak_ptr<detail::SignalSlotBase>>& slots) {
    for (const auto& weak : slots) {
        if (const auto slot = weak.lock()) slot->MarkDisconnected();
    }
}

}  // namespace

SignalBase::SignalBase(SignalBase&& other) : m_slots(TakeSlots(other)) {}

SignalBase& SignalBase::operator=(SignalBase&& other) {
    if (this != &other) {
        DisconnectAll();
        SlotList taken = TakeSlots(other);
        flplatform::MutexLock lock(m_mutex);
        m_slots = std::move(taken);
    }
    return *this;
}

SignalBase::SlotList SignalBase::TakeSlots(SignalBase& from) {
    SlotList taken;
    flplatform::MutexLock lock(from.m_mutex);
    taken.swap(from.m_slots);
    return taken;
}

void SignalBase::DisconnectAll() {
    // The flags are cleared after the mutex is released: a slot record may die here (an emission's strong
    // reference being the last), and whatever its function owns must be free to use this signal.
    MarkDisconnected(TakeSlots(*this));
}

std::size_t SignalBase::SlotListSize() const {
    flplatform::MutexLock lock(m_mutex);
    return m_slots.size();
}

SignalConnection SignalBase::Attach(std::shared_ptr<detail::SignalSlotBase> slot) {
    {
        flplatform::MutexLock lock(m_mutex);
        std::erase_if(m_slots,
                      [](const std::weak_ptr<detail::SignalSlotBase>& weak) { return weak.expired(); });
        m_slots.push_back(slot);
    }
    return SignalConnection(std::move(slot));
}

SignalBase::SlotList SignalBase::TakeSnapshot() {
    // Declared before the lock so that the strong references taken to read the flags are released after
    // the mutex: the last one going would destroy a slot record, and that must not happen under the lock.
    std::vector<std::shared_ptr<detail::SignalSlotBase>> held;
    SlotList snapshot;
    flplatform::MutexLock lock(m_mutex);
    held.reserve(m_slots.size());
    snapshot.reserve(m_slots.size());
    for (const auto& weak : m_slots) {
        auto slot = weak.lock();
        if (slot && slot->IsConnected()) snapshot.push_back(weak);
        if (slot) held.push_back(std::move(slot));
    }
    if (snapshot.size() < m_slots.size()) m_slots = snapshot;
    return snapshot;
}

}  // namespace flstd
