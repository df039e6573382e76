#pragma once

#include <chrono>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace fltest::peers {

// What the scripted HTTP server does with one request.
struct HttpTestResponse {
    enum class Kind {
        Respond,               // send the answer below
        ResetBeforeResponse,   // read the request, then reset the connection (RST) without answering
        ResetMidBody,          // send the status line, headers and half the body, then reset the connection
        CloseWithoutResponse,  // read the request, then close the connection cleanly without answering
    };

    Kind kind = Kind::Respond;
    int status = 200;
    std::string reason;  // empty: the usual phrase for the status
    // Extra headers. "Content-Length" is added from the body unless given here; "Connection: close" is added
    // when closeAfter is set.
    std::vector<std::pair<std::string, std::string>> headers;
    std::string body;

    // Slow bodies: when chunkSize is not 0 the body goes out in pieces of that size with chunkDelay between
    // them (the header block is sent at once).
    std::size_t chunkSize = 0;
    std::chrono::milliseconds chunkDelay{0};

    // Close the connection after this answer instead of keeping it alive.
    bool closeAfter = false;

    static HttpTestResponse Ok(std::string body, std::string contentType = "text/plain");
    static HttpTestResponse Status(int status, std::string body = {});
    static HttpTestResponse Redirect(std::string location, int status = 302);
    static HttpTestResponse Slow(std::string body, std::size_t chunkSize,
                                 std::chrono::milliseconds chunkDelay);
    static HttpTestResponse Reset(Kind kind = Kind::ResetBeforeResponse);
};

}  // namespace fltest::peers
