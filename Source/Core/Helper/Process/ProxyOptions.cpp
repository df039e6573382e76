#include "Core/Helper/Process/ProxyOptions.h"

#include <sstream>

#include "Core/Helper/NetworkAddress/HostPort.h"

namespace flhelper {

ProxyOptions::ProxyOptions() = default;

ProxyOptions::ProxyOptions(const std::wstring& host, uint16_t port, const std::optional<std::wstring>& user,
                           const std::optional<std::wstring>& password)
    : host(host), port(port), user(user), password(password) {}

bool ProxyOptions::Equals(const ProxyOptions& other) const {
    return host == other.host && port == other.port && user == other.user && password == other.password;
}

void ProxyOptions::Print(std::wostream& stream) const {
    stream << JoinHostPort(host, port) << L", user=";
    if (user) {
        stream << L' ' << *user;
    } else {
        stream << L"--";
    }
}

std::wstring ProxyOptions::ToString() const {
    std::wostringstream stream;
    Print(stream);
    return stream.str();
}

void ProxyOptions::AssignOptional(std::optional<ProxyOptions>& target,
                                  const std::optional<ProxyOptions>& source) {
    if (&target == &source) {
        return;
    }
    if (!source) {
        target.reset();
    } else if (target) {
        target->host = source->host;
        target->port = source->port;
        target->user = source->user;
        target->password = source->password;
    } else {
        target.emplace(*source);
    }
}

}  // namespace flhelper
