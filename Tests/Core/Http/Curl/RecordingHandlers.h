#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "Core/Http/Interface/CurlEasyHandlersInterface.h"

namespace flasyncwrapper {
class AsioStrand;
}

namespace fltest {

// The request's side of an easy handle, for tests: keeps what libcurl delivers, serves a request body from a
// string, and notes whether every call arrived on the expected strand.
class RecordingHandlers : public flhttp::CurlEasyHandlersInterface {
public:
    explicit RecordingHandlers(std::shared_ptr<flasyncwrapper::AsioStrand> strand = nullptr);

    void CurlFinished(CURLcode result) override;
    void CurlWriteCallback(const char* data, std::size_t size) override;
    std::size_t CurlHeaderCallback(const char* data, std::size_t size) override;
    std::size_t CurlReadCallback(char* buffer, std::size_t size) override;
    bool CurlRewindCallback() override;
    void CurlProgressCallback(curl_off_t downloadTotal, curl_off_t downloadNow, curl_off_t uploadTotal,
                              curl_off_t uploadNow) override;

    // Runs inside CurlFinished, before the result is published (where a request reads the transfer's
    // figures and lets its easy handle go).
    std::function<void(CURLcode)> onFinished;
    // The future of the first CurlFinished's result.
    std::future<CURLcode> Finished() { return m_finished.get_future(); }

    std::string body;
    std::vector<std::string> headerLines;
    // Served by CurlReadCallback from `requestBodyPosition` on.
    std::string requestBody;
    std::size_t requestBodyPosition = 0;
    bool rewindSucceeds = true;
    bool progressReported = false;
    bool allOnStrand = true;

private:
    void NoteThread();

    std::shared_ptr<flasyncwrapper::AsioStrand> m_strand;
    std::promise<CURLcode> m_finished;
    bool m_published = false;
};

}  // namespace fltest
