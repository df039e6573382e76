#pragma once

#include <atomic>

namespace flapplication {

// The set-up state of a process-wide object that is made and dropped through static operations. Each Owner
// (the class that derives from it) has its own state.
template <typename Owner>
class FLProcessWideSetUp {
public:
    FLProcessWideSetUp() = delete;

    // Sets up the process-wide object; a second call does nothing.
    static void Init() { s_initialized = true; }
    // Drops the process-wide object; nothing happens without one.
    static void Release() { s_initialized = false; }
    static bool IsInitialized() { return s_initialized; }

private:
    static constinit inline std::atomic<bool> s_initialized{false};
};

}  // namespace flapplication
