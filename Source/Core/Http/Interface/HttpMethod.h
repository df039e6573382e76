#pragma once

#include <cstdint>

namespace flhttp {

// Connect asks a proxy for a tunnel and hands the connected socket to the caller instead of exchanging a
// request.
enum class HttpMethod : uint32_t {
    Get = 0,
    Delete = 1,
    Post = 2,
    Put = 3,
    Connect = 4,
};

}  // namespace flhttp
