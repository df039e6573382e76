#pragma once

#include <functional>
#include <memory>

namespace flplatform {
class SignalWaiter;
}

namespace flmachelpers {

// Runs a block on the main loop each time the process receives a signal, until the handler ends. The
// signal is awaited on the shared I/O service.
class FLSignalHandler {
public:
    using Block = std::function<void()>;

    // A handler for the signal; empty when the signal cannot be awaited (an invalid number, SIGKILL).
    static std::shared_ptr<FLSignalHandler> create(int signalNumber, Block block);
    ~FLSignalHandler();

    FLSignalHandler(const FLSignalHandler&) = delete;
    FLSignalHandler& operator=(const FLSignalHandler&) = delete;

    int signalNumber() const { return m_signalNumber; }

private:
    FLSignalHandler(int signalNumber, Block block);

    int m_signalNumber;
    std::shared_ptr<Block> m_block;
    std::unique_ptr<flplatform::SignalWaiter> m_waiter;
};

}  // namespace flmachelpers
