#include "Core/Http/Interface/HttpHeaders.h"

#include <locale>

namespace flhttp {

HttpHeaders::HttpHeaders(std::initializer_list<Header> headers) {
    for (const auto& header : headers) {
        Add(header.first, header.second);
    }
}

void HttpHeaders::Add(std::string name, std::string value) {
    m_index[NormalizeName(name)].push_back(m_headers.size());
    m_headers.emplace_back(std::move(name), std::move(value));
}

std::vector<std::string> HttpHeaders::Find(const std::string& name) const {
    std::vector<std::string> values;
    const auto found = m_index.find(NormalizeName(name));
    if (found != m_index.end()) {
        values.reserve(found->second.size());
        for (const std::size_t position : found->second) {
            values.push_back(m_headers[position].second);
        }
    }
    return values;
}

bool HttpHeaders::Contains(const std::string& name) const {
    return m_index.find(NormalizeName(name)) != m_index.end();
}

std::string HttpHeaders::NormalizeName(const std::string& name) {
    const std::locale& classic = std::locale::classic();
    std::string upper(name);
    for (char& c : upper) {
        c = std::toupper(c, classic);
    }
    return upper;
}

}  // namespace flhttp
