#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "Core/Helper/Signals/DirectSignal.h"
#include "Core/Session/SessionManagement/ISessionManager.h"

namespace fltest {

// A session of a given id and state, usable as either direction.
class FakeSession : public flbasesession::IIncomingSession, public flbasesession::IOutgoingSession {
public:
    explicit FakeSession(uint32_t id, int32_t state = flbasesession::ISession::kStateRunning)
        : m_id(id), m_state(state) {}
    uint32_t GetSessionId() const override { return m_id; }
    int32_t GetSessionState() const override { return m_state; }

    static std::shared_ptr<flbasesession::IIncomingSession> Incoming(uint32_t id) {
        return std::make_shared<FakeSession>(id);
    }
    static std::shared_ptr<flbasesession::IOutgoingSession> Outgoing(uint32_t id) {
        return std::make_shared<FakeSession>(id);
    }

private:
    uint32_t m_id;
    int32_t m_state;
};

// A session manager whose signals the test raises, from any thread; slots run on the raising thread.
class FakeSessionManager : public flsessionmanagement::ISessionManager {
public:
    flstd::SignalConnection ConnectIncomingSessionAdded(IncomingHandler handler) override {
        return incomingAdded.Connect(std::move(handler));
    }
    flstd::SignalConnection ConnectIncomingSessionRemoved(IncomingHandler handler) override {
        return incomingRemoved.Connect(std::move(handler));
    }
    flstd::SignalConnection ConnectOutgoingSessionRemoved(OutgoingHandler handler) override {
        return outgoingRemoved.Connect(std::move(handler));
    }
    flstd::SignalConnection ConnectOutgoingSessionAdded(OutgoingHandler handler) override {
        return outgoingAdded.Connect(std::move(handler));
    }
    flstd::SignalConnection ConnectOutgoingSwitchedToIncoming(OutgoingToIncomingHandler handler) override {
        return outgoingSwitchedToIncoming.Connect(std::move(handler));
    }
    flstd::SignalConnection ConnectIncomingSwitchedToOutgoing(IncomingToOutgoingHandler handler) override {
        return incomingSwitchedToOutgoing.Connect(std::move(handler));
    }

    void RaiseIncomingAdded(uint32_t id) { incomingAdded.Emit(FakeSession::Incoming(id)); }
    void RaiseIncomingRemoved(uint32_t id) { incomingRemoved.Emit(FakeSession::Incoming(id)); }
    void RaiseOutgoingAdded(uint32_t id) { outgoingAdded.Emit(FakeSession::Outgoing(id)); }
    void RaiseOutgoingRemoved(uint32_t id) { outgoingRemoved.Emit(FakeSession::Outgoing(id)); }

    flstd::DirectSignal<void(const std::shared_ptr<flbasesession::IIncomingSession>&)> incomingAdded;
    flstd::DirectSignal<void(const std::shared_ptr<flbasesession::IIncomingSession>&)> incomingRemoved;
    flstd::DirectSignal<void(const std::shared_ptr<flbasesession::IOutgoingSession>&)> outgoingRemoved;
    flstd::DirectSignal<void(const std::shared_ptr<flbasesession::IOutgoingSession>&)> outgoingAdded;
    flstd::DirectSignal<void(const std::shared_ptr<flbasesession::IOutgoingSession>&,
                             const std::shared_ptr<flbasesession::IIncomingSession>&, std::optional<bool>)>
        outgoingSwitchedToIncoming;
    flstd::DirectSignal<void(const std::shared_ptr<flbasesession::IIncomingSession>&,
                             const std::shared_ptr<flbasesession::IOutgoingSession>&, std::optional<bool>)>
        incomingSwitchedToOutgoing;
};

}  // namespace fltest
