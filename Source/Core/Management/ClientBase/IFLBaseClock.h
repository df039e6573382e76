#pragma once

#include <boost/date_time/posix_time/ptime.hpp>

namespace flclientbase {

// A clock of the service's infrastructure: the time as a reference source (the router) reported it,
// carried forward locally, independent of the local wall clock. Implemented by the router clock and by the
// inter-process clock of processes that reach the servers only through another process.
class IFLBaseClock {
public:
    IFLBaseClock() = default;
    virtual ~IFLBaseClock() = default;

    IFLBaseClock(const IFLBaseClock&) = delete;
    IFLBaseClock& operator=(const IFLBaseClock&) = delete;

    // The current time (UTC, microsecond resolution); not-a-date-time while the clock knows none.
    virtual boost::posix_time::ptime GetTime() = 0;
    // Asks the clock to fetch its reference time again.
    virtual void Resync() = 0;
};

}  // namespace flclientbase
