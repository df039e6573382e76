#pragma once

#include <string>
#include <thread>

namespace flplatform {

// The system's thread calls: the calling thread's name, a thread's scheduling priority and the kernel's
// id of the calling thread.
class ThreadControl {
public:
    // The longest name the system keeps, in bytes (without the terminator).
    static constexpr std::size_t kMaxNameBytes = 15;

    // Names the calling thread, as debuggers, `ps` and /proc show it. A UTF-8 name longer than
    // kMaxNameBytes is cut to the longest prefix of whole characters that fits. Answers whether the
    // system took the name.
    static bool SetCurrentName(const std::string& name);

    // The calling thread's name as the system keeps it; empty when it cannot be read.
    static std::string CurrentName();

    // The name SetCurrentName gives the system for `name`: cut to kMaxNameBytes on a character boundary.
    static std::string FitName(const std::string& name);

    // Sets the thread's priority to the highest of its current scheduling policy. False when the thread's
    // parameters cannot be read or set (for instance when it has already ended).
    static bool RaisePriorityToMax(std::thread::native_handle_type thread);

    // The kernel's id of the calling thread (the one log lines and /proc show), not the library's handle.
    static long KernelThreadId();
};

}  // namespace flplatform
