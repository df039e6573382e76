#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "Core/Helper/Signals/SignalConnection.h"
#include "Core/Session/SessionManagement/IIncomingSession.h"
#include "Core/Session/SessionManagement/IOutgoingSession.h"

namespace flsessionmanagement {

// Keeps the running sessions and announces when one is added, removed or changes its direction. The
// announcements come on the core's threads; each handler stays connected as long as its returned
// connection lives.
class ISessionManager {
public:
    using IncomingHandler = std::function<void(const std::shared_ptr<flbasesession::IIncomingSession>&)>;
    using OutgoingHandler = std::function<void(const std::shared_ptr<flbasesession::IOutgoingSession>&)>;
    using OutgoingToIncomingHandler = std::function<void(
        const std::shared_ptr<flbasesession::IOutgoingSession>& before,
        const std::shared_ptr<flbasesession::IIncomingSession>& after, std::optional<bool> flag)>;
    using IncomingToOutgoingHandler = std::function<void(
        const std::shared_ptr<flbasesession::IIncomingSession>& before,
        const std::shared_ptr<flbasesession::IOutgoingSession>& after, std::optional<bool> flag)>;

    virtual ~ISessionManager();

    [[nodiscard]] virtual flstd::SignalConnection ConnectIncomingSessionAdded(IncomingHandler handler) = 0;
    [[nodiscard]] virtual flstd::SignalConnection ConnectIncomingSessionRemoved(IncomingHandler handler) = 0;
    [[nodiscard]] virtual flstd::SignalConnection ConnectOutgoingSessionRemoved(OutgoingHandler handler) = 0;
    [[nodiscard]] virtual flstd::SignalConnection ConnectOutgoingSessionAdded(OutgoingHandler handler) = 0;
    // The session of one id changed from outgoing to incoming.
    [[nodiscard]] virtual flstd::SignalConnection ConnectOutgoingSwitchedToIncoming(
        OutgoingToIncomingHandler handler) = 0;
    // The reverse.
    [[nodiscard]] virtual flstd::SignalConnection ConnectIncomingSwitchedToOutgoing(
        IncomingToOutgoingHandler handler) = 0;
};

}  // namespace flsessionmanagement
