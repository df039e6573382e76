#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fltest::peers {

// One request as a peer received it (an entry of the access log).
struct HttpTestRequest {
    std::string method;   // "GET", "POST", "CONNECT", ...
    std::string target;   // as sent: "/path?query", "host:443" for CONNECT
    std::string version;  // "HTTP/1.1"
    std::vector<std::pair<std::string, std::string>> headers;  // in the order received, names as sent
    std::string body;            // decoded (Content-Length or chunked); empty for CONNECT
    std::size_t connection = 0;  // 1-based number of the TCP connection it arrived on

    // The target without its query string.
    std::string Path() const;
    // The value of the first header with that name (compared case-insensitively).
    std::optional<std::string> Header(std::string_view name) const;
    bool HasHeader(std::string_view name) const { return Header(name).has_value(); }
    // One line per item: "GET /a HTTP/1.1 (connection 1)" then "  Name: value" per header; the values of
    // "Authorization", "Proxy-Authorization", "Cookie" and "Set-Cookie" print as "<hidden>".
    std::string Format() const;
};

}  // namespace fltest::peers
