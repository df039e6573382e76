#pragma once

namespace flplatform {

// One wait handed to a clock (IClock::WaitUntil).
class IClockWait {
public:
    virtual ~IClockWait() = default;

    // While the wait is pending: hands its handler to its io_context at once, with operation_aborted, and
    // answers true. Answers false when the wait completed (or was handed over) already. Any thread.
    virtual bool Cancel() = 0;
};

}  // namespace flplatform
