#include "Platform/Process/SignalWaiter.h"

#include <atomic>
#include <boost/asio/signal_set.hpp>

namespace flplatform {

struct SignalWaiter::State : std::enable_shared_from_this<State> {
    State(boost::asio::io_context& ioContext, Callback function)
        : signals(ioContext), callback(std::move(function)) {}

    void Wait() {
        signals.async_wait([weak = weak_from_this()](const boost::system::error_code& error, int) {
            const std::shared_ptr<State> self = weak.lock();
            if (!self || error || self->stopped.load()) return;
            self->callback();
            self->Wait();
        });
    }

    boost::asio::signal_set signals;
    Callback callback;
    std::atomic<bool> stopped{false};
};

SignalWaiter::SignalWaiter(boost::asio::io_context& ioContext, int signalNumber, Callback callback)
    : m_state(std::make_shared<State>(ioContext, std::move(callback))), m_signalNumber(signalNumber) {
    m_state->signals.add(signalNumber);
    m_state->Wait();
}

SignalWaiter::~SignalWaiter() {
    m_state->stopped.store(true);
    boost::system::error_code ignored;
    m_state->signals.cancel(ignored);
    m_state->signals.clear(ignored);
}

}  // namespace flplatform
