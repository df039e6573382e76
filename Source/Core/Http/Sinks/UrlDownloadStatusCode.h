#pragma once

#include <cstdint>

namespace flhttp {

// How a URL download ended; every download reports exactly one of these.
enum class UrlDownloadStatusCode : uint32_t {
    Succeeded = 1,
    Failed = 2,
    Cancelled = 3,
};

}  // namespace flhttp
