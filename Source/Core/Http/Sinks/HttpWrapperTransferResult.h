#pragma once

#include <cstdint>

namespace flhttp {

// How a wrapped request ended.
enum class HttpWrapperTransferResult : uint32_t {
    Succeeded = 1,  // the request ended Finished, whatever its HTTP status
    Failed = 2,     // it ended Failed or HardFailed
};

}  // namespace flhttp
