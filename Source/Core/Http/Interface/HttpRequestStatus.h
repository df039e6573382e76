#pragma once

#include <cstdint>
#include <string>

namespace flhttp {

// The life of a request. Finished, HardFailed, Failed and Cancelled are final.
enum class HttpRequestStatus : uint32_t {
    Inactive = 0,      // created, not started
    WaitForRetry = 1,  // a retry was requested; waiting for the retry delay or a free slot
    Enqueued = 2,      // handed to the client; waiting for a free slot
    Running = 3,       // transfer in progress
    Finished = 4,      // transfer completed, whatever the HTTP status
    HardFailed = 5,    // setting up the transfer failed
    Failed = 6,        // the transfer failed
    Cancelled = 7,
};

// "Inactive" ... "Cancelled"; a value outside the enumeration prints as its number.
std::string HttpRequestStatusName(HttpRequestStatus status);

// Whether no further change of the status follows.
bool IsFinalStatus(HttpRequestStatus status);

}  // namespace flhttp
