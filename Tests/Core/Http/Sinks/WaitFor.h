#pragma once

#include <chrono>
#include <functional>
#include <thread>

namespace fltest {

// Polls until the condition holds or the limit passed; true when it held. The limit only guards against a
// hanging test, it measures nothing.
inline bool WaitFor(const std::function<bool()>& condition,
                    std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    const auto end = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

}  // namespace fltest
