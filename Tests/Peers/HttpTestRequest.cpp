#include "Peers/HttpTestRequest.h"

#include <boost/algorithm/string/predicate.hpp>
#include <sstream>

namespace fltest::peers {

std::string HttpTestRequest::Path() const { return target.substr(0, target.find('?')); }

std::optional<std::string> HttpTestRequest::Header(std::string_view name) const {
    for (const auto& [key, value] : headers) {
        if (boost::algorithm::iequals(key, name)) {
            return value;
        }
    }
    return std::nullopt;
}

namespace {

// Credentials in printed logs would end up in test output and terminals; the access log itself keeps them
// for assertions.
bool CarriesSecret(const std::string& name) {
    for (const char* secret : {"Authorization", "Proxy-Authorization", "Cookie", "Set-Cookie"}) {
        if (boost::algorithm::iequals(name, secret)) {
            return true;
        }
    }
    return false;
}

}  // namespace

std::string HttpTestRequest::Format() const {
    std::ostringstream out;
    out << method << ' ' << target << ' ' << version << " (connection " << connection << ")\n";
    for (const auto& [key, value] : headers) {
        out << "  " << key << ": " << (CarriesSecret(key) ? "<hidden>" : value) << '\n';
    }
    if (!body.empty()) {
        out << "  [body: " << body.size() << " bytes]\n";
    }
    return out.str();
}

}  // namespace fltest::peers
