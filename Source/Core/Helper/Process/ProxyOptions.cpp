#include "Core/Helper/Process/ProxyOptions.h"

#include <sstream>
#include <utility>

#include "Core/Helper/NetworkAddress/HostPort.h"
#include "Core/Helper/SecureMemory/SecureWipe.h"

namespace flhelper {

ProxyOptions::ProxyOptions() = default;

ProxyOptions::ProxyOptions(const std::wstring& host, uint16_t port, const std::optional<std::wstring>& user,
                           const std::optional<std::wstring>& password)
    : host(host), port(port), user(user), password(password) {}

ProxyOptions::ProxyOptions(const ProxyOptions& other) = default;

ProxyOptions::ProxyOptions(ProxyOptions&& other) noexcept
    : host(std::move(other.host)),
      port(other.port),
      user(std::move(other.user)),
      password(std::move(other.password)) {
    // A short text is copied, not moved, and stays behind in the other object's own storage.
    other.WipePassword();
}

ProxyOptions& ProxyOptions::operator=(const ProxyOptions& other) {
    if (this != &other) {
        WipePassword();
        host = other.host;
        port = other.port;
        user = other.user;
        password = other.password;
    }
    return *this;
}

ProxyOptions& ProxyOptions::operator=(ProxyOptions&& other) noexcept {
    if (this != &other) {
        WipePassword();
        host = std::move(other.host);
        port = other.port;
        user = std::move(other.user);
        password = std::move(other.password);
        other.WipePassword();
    }
    return *this;
}

ProxyOptions::~ProxyOptions() { WipePassword(); }

void ProxyOptions::WipePassword() noexcept {
    if (password) SecureWipe(*password);
}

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
        *target = *source;
    } else {
        target.emplace(*source);
    }
}

}  // namespace flhelper
