#pragma once

#include <cstddef>
#include <cstdint>

namespace flhttp {

// What a streamed-body read callback answers: either a count of bytes written into the buffer, or a code.
class RequestReadResponse {
public:
    enum Code : uint32_t {
        Data = 0,       // the count is valid
        Pause = 1,      // no data now; the transfer pauses until ResumeRequestBody
        EndOfBody = 2,  // the body is complete
        Abort = 3,      // abort the transfer
    };

    // Bytes written into the buffer.
    static RequestReadResponse FromCount(std::size_t count);
    // Pause, EndOfBody or Abort. Any other code is a contract violation that ends the process.
    static RequestReadResponse FromCode(Code code);

    Code GetCode() const { return m_code; }
    std::size_t GetCount() const { return m_count; }

    // The value libcurl's read callback returns: the count, CURL_READFUNC_PAUSE, 0 or CURL_READFUNC_ABORT.
    // A code outside the enumeration ends the process.
    std::size_t ToCurlValue() const;

private:
    RequestReadResponse(std::size_t count, Code code) : m_count(count), m_code(code) {}

    std::size_t m_count;
    Code m_code;
};

}  // namespace flhttp
