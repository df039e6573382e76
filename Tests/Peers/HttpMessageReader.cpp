#include "Peers/HttpMessageReader.h"

#include <boost/algorithm/string/trim.hpp>

namespace fltest::peers {

std::string HttpMessageReader::TakeBuffered() {
    std::string rest;
    rest.swap(m_buffer);
    return rest;
}

void HttpMessageReader::ParseHead(std::string_view head, HttpTestRequest& request) {
    const std::size_t lineEnd = head.find("\r\n");
    const std::string_view requestLine = head.substr(0, lineEnd);
    const std::size_t firstSpace = requestLine.find(' ');
    const std::size_t lastSpace = requestLine.rfind(' ');
    if (firstSpace == std::string_view::npos || lastSpace == firstSpace || firstSpace == 0) {
        throw std::runtime_error("malformed request line");
    }
    request.method = std::string(requestLine.substr(0, firstSpace));
    request.target = std::string(requestLine.substr(firstSpace + 1, lastSpace - firstSpace - 1));
    request.version = std::string(requestLine.substr(lastSpace + 1));
    if (request.target.empty() || request.version.rfind("HTTP/", 0) != 0) {
        throw std::runtime_error("malformed request line");
    }
    request.headers.clear();
    std::size_t pos = lineEnd == std::string_view::npos ? head.size() : lineEnd + 2;
    while (pos < head.size()) {
        std::size_t end = head.find("\r\n", pos);
        if (end == std::string_view::npos) {
            end = head.size();
        }
        const std::string_view line = head.substr(pos, end - pos);
        const std::size_t colon = line.find(':');
        if (colon == std::string_view::npos || colon == 0) {
            throw std::runtime_error("malformed header line");
        }
        std::string value(line.substr(colon + 1));
        boost::algorithm::trim(value);
        request.headers.emplace_back(std::string(line.substr(0, colon)), std::move(value));
        pos = end + 2;
    }
}

std::size_t HttpMessageReader::ParseChunkSize(const std::string& line) {
    std::string digits = line.substr(0, line.find(';'));
    boost::algorithm::trim(digits);
    if (digits.empty() || digits.size() > 8 ||
        digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
        throw std::runtime_error("bad chunk size");
    }
    const unsigned long size = std::stoul(digits, nullptr, 16);
    if (size > kMaxBodyBytes) {
        throw std::runtime_error("bad chunk size");
    }
    return static_cast<std::size_t>(size);
}

}  // namespace fltest::peers
