#pragma once

#include <curl/curl.h>

#include <cstddef>

namespace flhttp {

// What an easy handle reports to its owner (the request). The handle's libcurl callbacks reach the owner
// through this interface; every call runs on the strand of the multi handle.
class CurlEasyHandlersInterface {
public:
    // The transfer ended with the result.
    virtual void CurlFinished(CURLcode result) = 0;
    // Response body bytes.
    virtual void CurlWriteCallback(const char* data, std::size_t size) = 0;
    // One response header line (with its line end); any answer but size aborts the transfer.
    virtual std::size_t CurlHeaderCallback(const char* data, std::size_t size) = 0;
    // Request body bytes written into the buffer, or CURL_READFUNC_PAUSE, 0 (end) or CURL_READFUNC_ABORT.
    virtual std::size_t CurlReadCallback(char* buffer, std::size_t size) = 0;
    // Rewind the request body to its start; true on success.
    virtual bool CurlRewindCallback() = 0;
    virtual void CurlProgressCallback(curl_off_t downloadTotal, curl_off_t downloadNow,
                                      curl_off_t uploadTotal, curl_off_t uploadNow) = 0;

    virtual ~CurlEasyHandlersInterface() = default;
};

}  // namespace flhttp
