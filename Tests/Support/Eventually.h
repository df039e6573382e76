#pragma once

#include <chrono>
#include <thread>

namespace fltest {

// Waits, in real time and bounded by `limit`, for a condition that other threads (the I/O service's
// workers, a socket's peer) bring about; true once it holds, false when the limit passed first. Protocol
// time is never waited for this way: it moves on the simulated clock.
template <class Condition>
bool Eventually(Condition condition, std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

}  // namespace fltest
