#pragma once

#include <type_traits>
#include <utility>

#include "Platform/Time/HandlerScope.h"
#include "Platform/Time/WorkCounter.h"
#include "Platform/Time/WorkTicket.h"

namespace flplatform {

// A handler that the work counter counts from the moment it is wrapped until it is destroyed, so also
// while the objects it captured are released after it ran. It runs inside a HandlerScope. Copyable when
// the handler is.
template <typename Handler>
class CountedCall {
public:
    CountedCall(WorkCounter::Kind kind, Handler handler) : m_ticket(kind), m_handler(std::move(handler)) {}

    template <typename... Args>
    void operator()(Args&&... args) {
        HandlerScope scope;
        m_handler(std::forward<Args>(args)...);
    }

private:
    // Declared first, so destroyed last: the captures go before the count falls.
    WorkTicket m_ticket;
    Handler m_handler;
};

// `handler` counted as a handler of a queue of the core.
template <typename Handler>
CountedCall<std::decay_t<Handler>> MakeCounted(Handler&& handler) {
    return CountedCall<std::decay_t<Handler>>(WorkCounter::Kind::Handler, std::forward<Handler>(handler));
}

}  // namespace flplatform
