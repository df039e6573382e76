#pragma once

#include <boost/date_time/posix_time/posix_time_types.hpp>
#include <cstdint>
#include <ostream>

#include "Core/Http/Interface/HttpVersion.h"

namespace flhttp {

// The part of the parameters that a single request may override. The defaults are those of a new record.
struct TransferParameters {
    // Delay before a retry while the request is younger than longRetryThreshold.
    boost::posix_time::time_duration retryDelay = boost::posix_time::seconds(10);
    // Delay before a retry once the request is at least longRetryThreshold old.
    boost::posix_time::time_duration longRetryDelay = boost::posix_time::seconds(60);
    // Total time-out of one transfer (request and response); not-a-date-time: none.
    boost::posix_time::time_duration timeout = boost::posix_time::seconds(15);
    // A retry is offered only while the request's age (since creation) is below this; 0 or not-a-date-time:
    // never.
    boost::posix_time::time_duration retryWindow = boost::posix_time::time_duration(0, 0, 0);
    // Request age from which longRetryDelay applies.
    boost::posix_time::time_duration longRetryThreshold = boost::posix_time::seconds(120);
    // 0: redirects are not followed; otherwise followed up to this number.
    uint32_t maxRedirects = 0;
    // Close the connection after the transfer instead of keeping it for reuse.
    bool forbidReuse = false;
    HttpVersion httpVersion = HttpVersion::Default;

    friend bool operator==(const TransferParameters&, const TransferParameters&) = default;
};

// One line of "name=value" pairs, for logs and test output.
std::ostream& operator<<(std::ostream& stream, const TransferParameters& parameters);

}  // namespace flhttp
