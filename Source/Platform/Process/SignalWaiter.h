#pragma once

#include <boost/asio/io_context.hpp>
#include <functional>
#include <memory>

namespace flplatform {

// Waits for one signal of the process on an I/O service and calls a function each time it arrives, on a
// thread of that service, until the waiter ends. While a waiter exists the signal's default action (ending
// the process, for SIGTERM) does not happen.
class SignalWaiter {
public:
    using Callback = std::function<void()>;

    // Starts waiting. Throws boost::system::system_error when the signal cannot be waited for (an invalid
    // number, or one that cannot be caught such as SIGKILL).
    SignalWaiter(boost::asio::io_context& ioContext, int signalNumber, Callback callback);
    // Stops waiting; a callback that has not started will not run.
    ~SignalWaiter();

    SignalWaiter(const SignalWaiter&) = delete;
    SignalWaiter& operator=(const SignalWaiter&) = delete;

    int SignalNumber() const noexcept { return m_signalNumber; }

private:
    struct State;
    std::shared_ptr<State> m_state;
    int m_signalNumber;
};

}  // namespace flplatform
