#pragma once

namespace flplatform {

// Two descriptors that the file operations keep in reserve and give back when an open fails because the
// process has no descriptor left (EMFILE, ENFILE). Whatever handles that failure (a log line, a retry
// later) then still finds descriptors: a process at its limit otherwise fails in places that never
// expected to need one, and in the sanitizer build every type check that probes memory (it writes the
// memory into a pipe) misreports a valid object as "invalid vptr" and aborts.
//
// The reserve is taken again by the next file operation once descriptors are plentiful (the two are not
// among the last few the limit allows). Any thread may call.
class DescriptorReserve {
public:
    // Takes the reserve when it is not held and the process is not near its descriptor limit.
    static void Hold();
    // After a failed open: gives the reserve back when `error` says the descriptor table is full.
    static void ReleaseIfExhausted(int error);
    // The reserve is held now (for tests).
    static bool IsHeld();
};

}  // namespace flplatform
