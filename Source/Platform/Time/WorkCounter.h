#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace flplatform {

// Counts the handlers handed to the core's queues and not yet finished: calls posted to the I/O services
// and their strands, timer completions handed to an io_context, delayed calls of the background queue
// whose time has come, and (separately) the calls queued on the process-wide main loop. An operation that
// waits for the network or for a clock is not counted; its completion is, once it is handed to a queue.
//
// The simulated clock of the tests waits for the count to fall to 0 before it moves time on, so that a
// step of time runs everything it starts. Counting is cheap and always on.
class WorkCounter {
public:
    enum class Kind { Handler, MainLoop };

    static void Add(Kind kind) noexcept;
    static void Done(Kind kind) noexcept;
    static std::size_t Count(Kind kind) noexcept;
    // How often a count fell so far, for waiters that look again whenever work finishes.
    static std::uint64_t Falls() noexcept;

    // Blocks until `condition` holds or the real-time deadline passed; answers whether it held. The
    // condition is evaluated whenever a count changes, under the counter's lock: it may only read the
    // counts.
    static bool WaitFor(const std::function<bool()>& condition,
                        std::chrono::steady_clock::time_point deadline);

    // Whether the calling thread is running a counted handler or a main-loop call (see HandlerScope).
    static bool InHandler() noexcept;
};

}  // namespace flplatform
