#pragma once

#include <cstdint>

namespace flrcmd {

// The raw result of a router-command acknowledgement, as the receiver reports it (a 32-bit value on the
// wire). Values outside 1 to 8 can arrive from peers; RCommandResultToErrorCode maps them to "Unknown error".
enum class AckResult : uint32_t {
    Success = 1,
    Timeout = 2,
    NoRoute = 3,
    Cancel = 4,
    UnknownError = 5,
    // The value of a new acknowledgement: nobody took charge of the command.
    NotHandled = 6,
    // Another failure of the receiver; reported to the sender as an unknown error.
    Error = 7,
    NoKeepalive = 8,
};

}  // namespace flrcmd
