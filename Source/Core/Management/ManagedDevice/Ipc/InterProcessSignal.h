#pragma once

#include <boost/uuid/uuid.hpp>
#include <memory>
#include <utility>

#include "Core/Helper/Signals/Signal.h"
#include "Core/Management/ManagedDevice/Ipc/IManagedDeviceIpcFacade.h"

namespace MDv2::InterProcess {

namespace detail {
// Asks the service to end the subscription (function 1 with the UUID), unless the UUID is nil or the facade
// is gone.
void SendUnsubscribe(const std::weak_ptr<Dependencies::IManagedDeviceIpcFacade>& facade,
                     const boost::uuids::uuid& subscription);
}  // namespace detail

template <class Signature>
class InterProcessSignal;

// A signal fed by one subscription with the managed-device service. Its slots are called at once on the
// emitting thread, in connection order; its destruction ends the subscription with the service.
template <class... Args>
class InterProcessSignal<void(Args...)> : public flstd::Signal<void(Args...)> {
public:
    InterProcessSignal(const boost::uuids::uuid& subscription,
                       std::weak_ptr<Dependencies::IManagedDeviceIpcFacade> facade)
        : m_subscription(subscription), m_facade(std::move(facade)) {}
    InterProcessSignal(const InterProcessSignal&) = delete;
    InterProcessSignal& operator=(const InterProcessSignal&) = delete;

    ~InterProcessSignal() override { detail::SendUnsubscribe(m_facade, m_subscription); }

    const boost::uuids::uuid& Subscription() const { return m_subscription; }

protected:
    using typename flstd::Signal<void(Args...)>::SlotList;

    void Invoke(const SlotList& snapshot, bool invokeOnce, bool disconnectAfter, Args... args) override {
        this->InvokeDirectly(snapshot, invokeOnce, disconnectAfter, args...);
    }

private:
    boost::uuids::uuid m_subscription;
    std::weak_ptr<Dependencies::IManagedDeviceIpcFacade> m_facade;
};

}  // namespace MDv2::InterProcess
