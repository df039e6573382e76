#pragma once

#include <boost/date_time/posix_time/ptime.hpp>
#include <memory>

#include "Core/Management/ClientBase/IFLBaseClock.h"

namespace flclientbase {

// The clock's time when a clock is given and knows one, else the process-wide clock's UTC now (microsecond
// resolution).
boost::posix_time::ptime NowFromClockOrSystem(const std::shared_ptr<IFLBaseClock>& clock);

}  // namespace flclientbase
