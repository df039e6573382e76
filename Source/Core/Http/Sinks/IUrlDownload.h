#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "Core/Helper/Std/ByteArrayTuple.h"
#include "Core/Http/Sinks/UrlDownloadStatusCode.h"

namespace flhttp {

// Downloads one URL and reports its bytes and, exactly once, how it ended.
class IUrlDownload {
public:
    using DataCallback = std::function<void(const flstd::ByteArrayTuple& data)>;
    using FinishedCallback = std::function<void(UrlDownloadStatusCode status, const std::wstring& errorText)>;

    // Starts the download with a total time-out of timeoutSeconds. Only the bytes of a 200 answer reach
    // the data callback; any other answer fails at its first body byte.
    virtual void DownloadFile(const std::string& url, DataCallback dataCallback,
                              FinishedCallback finishedCallback, uint32_t timeoutSeconds) = 0;
    // Stops the download and returns once it was stopped; a download still running reports Cancelled.
    // May be called from any thread, also from inside the download's own callbacks. It waits for the
    // download's strand on the shared I/O service, so it must not be called from another handler of that
    // service when the service has no other thread to run the strand.
    virtual void Shutdown() = 0;

    virtual ~IUrlDownload() = default;
};

}  // namespace flhttp
