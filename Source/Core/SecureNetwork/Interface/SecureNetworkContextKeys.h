#pragma once

#include <boost/date_time/posix_time/posix_time_io.hpp>
#include <boost/date_time/posix_time/posix_time_types.hpp>

#include "Core/SecureNetwork/Interface/ContextKey.h"

namespace flsecurenetwork {

// The custom send time-out of one packet: the keep-alive sender waits this long for its acknowledgement,
// and the secure network of the inter-process channel passes it on in milliseconds.
extern const ContextKey<boost::posix_time::time_duration> SendTimeoutKey;

}  // namespace flsecurenetwork
