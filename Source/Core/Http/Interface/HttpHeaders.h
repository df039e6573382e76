#pragma once

#include <cstddef>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace flhttp {

// An ordered collection of (name, value) byte-string pairs. Iteration and serialisation keep insertion
// order; a second index finds the values of a name compared case-insensitively (both names upper-cased in
// the classic locale and compared byte by byte). A name may occur several times.
class HttpHeaders {
public:
    using Header = std::pair<std::string, std::string>;
    using const_iterator = std::vector<Header>::const_iterator;

    HttpHeaders() = default;
    HttpHeaders(std::initializer_list<Header> headers);

    // Adds the pair at the end.
    void Add(std::string name, std::string value);

    // Every value of the name, in insertion order; empty when the name does not occur.
    std::vector<std::string> Find(const std::string& name) const;
    // Whether the name occurs.
    bool Contains(const std::string& name) const;

    const_iterator begin() const { return m_headers.begin(); }
    const_iterator end() const { return m_headers.end(); }
    std::size_t size() const { return m_headers.size(); }
    bool empty() const { return m_headers.empty(); }

    // The name upper-cased byte by byte in the classic locale: the key of the name index.
    static std::string NormalizeName(const std::string& name);

    friend bool operator==(const HttpHeaders& a, const HttpHeaders& b) { return a.m_headers == b.m_headers; }

private:
    std::vector<Header> m_headers;
    // Upper-cased name -> positions in m_headers, ascending.
    std::map<std::string, std::vector<std::size_t>> m_index;
};

}  // namespace flhttp
