#pragma once

#include <curl/curl.h>

#include <cstdint>
#include <ostream>
#include <string>

namespace flhttp {

// Why a request failed. An HTTP error status is not one of them: such a request finishes normally.
enum class ErrorCode : uint32_t {
    TemporaryInternalError = 0,
    PermanentInternalError = 1,
    TemporaryResolveError = 2,
    PermanentResolveError = 3,
    NetworkUnreachable = 4,
    HostUnreachable = 5,
    ConnectionRefused = 6,
    ConnectionTimeout = 7,
    ReadWriteTimeout = 8,
    ConnectionResetByPeer = 9,
    IOError = 10,
    TemporaryTLSHandshakeError = 11,
    PermanentTLSHandshakeError = 12,
    Cancelled = 13,
};

// "TemporaryInternalError" ... "Cancelled"; a value outside the enumeration prints as its number.
std::string ErrorCodeName(ErrorCode code);

// The error code of a failed libcurl transfer; every result without a mapping of its own is
// PermanentInternalError.
ErrorCode ErrorCodeFromCurlResult(CURLcode result);

// The error of a failed request: a code and a UTF-8 message.
class Error {
public:
    Error(ErrorCode code, std::string message);

    // The code mapped from the libcurl result, with libcurl's text of the result as message.
    static Error FromCurlResult(CURLcode result);
    // A set-up failure: PermanentInternalError with the given message.
    static Error SetupFailed(std::string message);
    // A cancellation: code Cancelled, message "request cancelled".
    static Error RequestCancelled();

    ErrorCode Code() const { return m_code; }
    const std::string& Message() const { return m_message; }

    // "<name> (<code>): <message>".
    std::string ToString() const;

    friend bool operator==(const Error& a, const Error& b) {
        return a.m_code == b.m_code && a.m_message == b.m_message;
    }
    friend std::ostream& operator<<(std::ostream& stream, const Error& error) {
        return stream << error.ToString();
    }

private:
    ErrorCode m_code;
    std::string m_message;
};

}  // namespace flhttp
